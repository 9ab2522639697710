// libFuzzer target for the dictionary text engine (MyFile): the input picks
// a few operations with their keys, brackets and indices, and the rest of it
// is the dictionary they work on. Every operation must end without a crash,
// each index it answers must be -1 or a line of the list, and the list it
// leaves must be written and read back unchanged, a second write giving the
// same bytes. The key=value reader gets the same text as a project file.

#include "FuzzSupport.h"
#include "MyFile.h"

#include <QList>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

const QStringList Brackets = {"{", "}", "(", ")", "[", "]", "", ";", "//"};

struct Choices {
    FuzzedDataProvider &input;
    const QStringList &lines;

    int index() { return input.ConsumeIntegralInRange<int>(-2, lines.size() + 1); }
    QString bracket() { return Brackets.at(input.ConsumeIntegralInRange<int>(0, Brackets.size() - 1)); }
    // Mostly a word of the text itself, so that keys are found.
    QString key()
    {
        if (lines.isEmpty() || input.ConsumeBool())
            return QString::fromStdString(input.ConsumeRandomLengthString(12));
        const QStringList words = MyFile().setFormatLine(lines.at(input.ConsumeIntegralInRange<int>(0, lines.size() - 1)));
        return words.isEmpty() ? QString() : words.at(input.ConsumeIntegralInRange<int>(0, words.size() - 1));
    }
};

void expectIndex(int index, const QStringList &lines)
{
    if (index < -1 || index >= lines.size())
        FuzzSupport::fail("an answered index is -1 or a line of the list");
}

void run(const MyFile &engine, int operation, Choices &c, QStringList &lines)
{
    int i = c.index();
    switch (operation) {
    case 0: expectIndex(engine.indexOfValue(lines, c.key(), i, c.bracket()), lines); break;
    case 1: expectIndex(engine.searchIndexEndFunc(lines, i, c.bracket()), lines); break;
    case 2: expectIndex(engine.searchIndexEndFunc(lines, c.key(), c.bracket()), lines); break;
    case 3: expectIndex(engine.searchIndexStartFunc(lines, i, c.bracket()), lines); break;
    case 4: expectIndex(engine.searchIndexStartFunc(lines, c.key(), c.bracket()), lines); break;
    case 5:
        if (i >= 0 && i < lines.size()) {
            engine.positionIndexValue(lines, i, c.bracket(), c.bracket());
            if (i < 0 || i > lines.size())
                FuzzSupport::fail("positionIndexValue stays within the list and one past it");
        }
        break;
    case 6: engine.getLineclear(lines, i); break;
    case 7: engine.getValue(lines, i, c.bracket()); break;
    case 8: engine.getValue(lines, c.key(), i, c.bracket()); break;
    case 9: engine.getValuePure(lines, i, c.bracket()); break;
    case 10: engine.setValue(lines, c.key(), c.key(), i, c.bracket(), c.bracket()); break;
    case 11: engine.setValue(lines, c.key(), c.input.ConsumeIntegralInRange<int>(-1, 4), 1.5, i, c.bracket()); break;
    case 12: {
        if (lines.isEmpty())
            break;
        QString &line = lines[c.input.ConsumeIntegralInRange<int>(0, lines.size() - 1)];
        engine.setValueLine(line, c.key(), c.input.ConsumeIntegralInRange<int>(-1, 4),
                            c.input.ConsumeIntegralInRange<int>(-1, 3));
        break;
    }
    case 13:
        engine.setValueVector(lines, c.key(), 2.5, c.input.ConsumeIntegralInRange<int>(-1, 4), i, c.bracket(),
                              c.input.ConsumeIntegralInRange<int>(-1, 3), c.input.ConsumeIntegralInRange<int>(-2, 4));
        break;
    case 14:
        engine.setValueVector_MultiRows(lines, c.key(), 3.5, {c.input.ConsumeIntegralInRange<int>(-2, 6), 0, 2},
                                        c.input.ConsumeIntegralInRange<int>(-1, 4));
        break;
    case 15: engine.insertFields(lines, c.key() + "\n" + c.key() + "\n", i); break;
    case 16: engine.insertFields(lines, c.key() + "\n", c.key(), c.bracket()); break;
    case 17: engine.deleteFunction(lines, c.key(), i, c.bracket(), c.bracket()); break;
    case 18: engine.deleteValue(lines, c.key(), i, c.bracket(), c.bracket()); break;
    case 19: engine.deleteValueVector(lines, c.key(), i, c.bracket()); break;
    case 20:
        engine.deleteValueVector(lines, c.key(), c.input.ConsumeIntegralInRange<int>(-1, 4), i, c.bracket(),
                                 c.bracket());
        break;
    default:
        engine.deleteValueVectorColumn(lines, c.key(), c.input.ConsumeIntegralInRange<int>(-1, 4),
                                       c.input.ConsumeIntegralInRange<int>(0, 5), i, c.bracket());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int operations = input.ConsumeIntegralInRange<int>(0, 6);
    QList<int> chosen;
    for (int o = 0; o < operations; ++o)
        chosen.append(input.ConsumeIntegralInRange<int>(0, 21));
    const std::string choiceBytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 64));
    const std::string text = input.ConsumeRemainingBytesAsString();

    const MyFile engine;
    const QString path = FuzzSupport::workDir().filePath(QStringLiteral("dictionary"));
    FuzzSupport::writeFile(path, reinterpret_cast<const uint8_t *>(text.data()), text.size());
    QStringList lines = engine.readFile(path);

    FuzzedDataProvider choiceInput(reinterpret_cast<const uint8_t *>(choiceBytes.data()), choiceBytes.size());
    Choices choices{choiceInput, lines};
    for (int operation : qAsConst(chosen))
        run(engine, operation, choices, lines);

    // A save leaves the list as it reads back from the file; saving that
    // list again writes the same bytes.
    QStringList written = lines;
    if (engine.saveFile(path, written) != 0 || engine.saveFile(path, written) != 0)
        FuzzSupport::fail("the lines can be saved");
    if (engine.setFormatCleanFields(engine.readFile(path)) != written)
        FuzzSupport::fail("saved lines read back as they were left");
    const QByteArray first = FuzzSupport::readFile(path);
    if (engine.saveFile(path, written) != 0 || FuzzSupport::readFile(path) != first)
        FuzzSupport::fail("a second save writes the same bytes");

    // The same text as a key=value project file.
    engine.readVarFileString(path, choices.key());
    engine.readVarFileCheckState(path, choices.key());
    return 0;
}
