// libFuzzer target for the loader of one case-file class, named at build time
// by CASE_FILE and CASE_FILE_HEADER (tests/fuzz/CMakeLists.txt builds one per
// class). Any text must load without crashing or hanging. A file that loads
// read only (OpenFOAM would not read it, or a page could not show it) stays
// so: its save is refused and leaves its bytes. Any other file that loads is
// saved, loads again as it was, and its second save changes nothing; only a
// file whose own text the write check refuses (a patch OpenFOAM reads no
// type for, which the page lets the user mend) may have its save refused,
// with the reason, its bytes left as they were. Field
// files also expand their wildcard entries against a mesh that has a patch
// named "wall*", twice: both passes must end, and the second must change
// nothing.

#include "FuzzSupport.h"

#include CASE_FILE_HEADER
#include "ClassPatches.h"

#include <QApplication>
#include <QList>

#include <type_traits>

namespace {

/// The class as the fuzzer sees it: the write check's verdict on any text.
struct Checked : CASE_FILE
{
    using CASE_FILE::CASE_FILE;
    QString refusalOf(const QByteArray &text) const { return writeRefusal(text); }
};

template <typename File>
auto expandWildcards(File &file, int) -> decltype(file.patch(), void())
{
    QList<Boundary> mesh;
    for (const char *name : {"wall*", "wallLeft", "inlet", "outlet"}) {
        Boundary patch;
        patch.name = QString::fromLatin1(name);
        mesh.append(patch);
    }
    for (const DataPatches &record : file.patch().patches) {
        Boundary patch;
        patch.name = record.name;
        mesh.append(patch);
    }
    ClassPatches &field = file; // porosityIndex hides the expansion it never needs
    field.checkPatchBoundary(mesh);
    const int expanded = file.patch().patches.size();
    field.checkPatchBoundary(mesh);
    if (file.patch().patches.size() != expanded)
        FuzzSupport::fail("a second wildcard expansion changes nothing");
}

template <typename File>
void expandWildcards(File &, long)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FuzzSupport::quiet);
    static QApplication application(*argc, *argv); // the editors of a case file are widgets
    return FuzzSupport::workDir().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString project = FuzzSupport::workDir().path();
    const QString path = CASE_FILE(project).path();
    FuzzSupport::writeFile(path, data, size);

    Checked first(project);
    if (first.load() != 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    if (!first.readOnlyReason().isEmpty()) {
        if (first.save() == 0 || FuzzSupport::readFile(path) != input)
            FuzzSupport::fail("a file read only is not written");
        return 0;
    }
    expandWildcards(first, 0);
    if (first.save() != 0) {
        if (first.refusalOf(input).isEmpty() || first.writeError().isEmpty() || FuzzSupport::readFile(path) != input)
            FuzzSupport::fail("a file that loads can be saved");
        return 0;
    }
    const QByteArray saved = FuzzSupport::readFile(path);

    CASE_FILE second(project);
    if (second.load() != 0 || !second.readOnlyReason().isEmpty())
        FuzzSupport::fail("a saved file loads again, not read only");
    if (second.save() != 0)
        FuzzSupport::fail("a saved file can be saved again");
    if (FuzzSupport::readFile(path) != saved)
        FuzzSupport::fail("a second save changes nothing");
    return 0;
}
