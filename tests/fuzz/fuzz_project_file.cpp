// libFuzzer target for the project file (<folder>/<name>.foam, key=value
// lines). Any bytes must load without crashing; what loads is bounded and
// holds no line break; no OpenFOAM folder named by the file is taken without
// the user's consent (every question is answered No); setting one key
// rewrites that key's lines only and reads back, and setting it again writes
// nothing; the file written whole from the settings reads back the same.

#include "FuzzSupport.h"

#include "MessageSink.h"
#include "ProcessProject.h"

#include <QList>

namespace {

class DecliningSink : public MessageSink
{
public:
    bool show(const QString &, const QString &, Icon) override { return false; }
};

bool boundedLine(const QString &value)
{
    return value.size() <= ProcessProject::MaximumValueLength && !value.contains(QLatin1Char('\n'))
           && !value.contains(QLatin1Char('\r'));
}

QStringList settings(const ProcessProject &p)
{
    QStringList values = {p.author(),   p.email(),         p.dateCreated(),   p.description(), p.spaceMesh(),
                          p.typeMesh(), p.executionType(), p.pathOpenFoam(), p.binParaview()};
    const QStringList roles = p.typeMesh() == QLatin1String("dynamic")
                                  ? QStringList{"inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                                "bottom2", "top1", "top2"}
                                  : QStringList{"inlet", "outlet", "front", "back", "bottom", "top"};
    for (const QString &role : roles)
        values.append(p.mapBoundaryName.value(role));
    return values;
}

// The byte lines of the file whose key is not \a key.
QList<QByteArray> otherLines(const QByteArray &bytes, const QByteArray &key)
{
    QList<QByteArray> kept;
    for (const QByteArray &line : bytes.split('\n')) {
        const int equal = line.indexOf('=');
        if (equal < 0 || line.left(equal) != key)
            kept.append(line);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static DecliningSink sink;
    MessageSink::install(&sink);
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzSupport::workDir().filePath(QStringLiteral("flume"));
    const QString path = folder + QStringLiteral("/flume.foam");
    FuzzSupport::writeFile(path, data, size);

    ProcessProject project(folder);
    project.loadFileProject();
    for (const QString &value : settings(project)) {
        if (!boundedLine(value))
            FuzzSupport::fail("every value read is one line of at most MaximumValueLength characters");
    }
    if (!project.pathOpenFoam().isEmpty())
        FuzzSupport::fail("an OpenFOAM folder named by the file is used only with consent");

    // One key set to a value made of the input's first bytes.
    const QString key = QStringList{"author", "description", "inlet", "spaceMesh"}.at(size % 4);
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(data), int(qMin<size_t>(size, 24)))
                              .remove(QLatin1Char('\n'))
                              .remove(QLatin1Char('\r'));
    const QByteArray before = FuzzSupport::readFile(path);
    // Taken before the save: a damaged file is written whole at its first
    // save, after which it is damaged no more.
    const bool damaged = !project.projectFileDamage().isEmpty();
    project.saveVarFile(value, key);
    const QByteArray once = FuzzSupport::readFile(path);
    if (project.readVarFileString(key) != value)
        FuzzSupport::fail("a key set reads back its value");
    // (A last line without its line break gets one.)
    const QByteArray ended = before.isEmpty() || before.endsWith('\n') ? before : before + '\n';
    if (!damaged && once != before
        && otherLines(once, key.toUtf8()) != otherLines(ended, key.toUtf8()))
        FuzzSupport::fail("setting a key in a whole file keeps every other line's bytes");
    project.saveVarFile(value, key);
    if (FuzzSupport::readFile(path) != once)
        FuzzSupport::fail("setting a key to the value it holds writes nothing");

    // Written whole from the settings, read back by a fresh model.
    const QStringList held = settings(project);
    if (!project.createFileProject())
        FuzzSupport::fail("the project file can be written whole");
    ProcessProject reader(folder);
    reader.loadFileProject();
    if (settings(reader) != held)
        FuzzSupport::fail("the file written whole reads back the same settings");
    return 0;
}
