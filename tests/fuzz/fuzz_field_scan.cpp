// libFuzzer target for the field scans Run makes of a time folder's files:
// any bytes, as a plain "U" and compressed as "U.gz", read back whole and
// scanned without a crash or a read past them (a count of a binary list
// may say anything). Promises: both files read back the input; the largest
// number found is finite and not negative; the conditions found name no
// pattern and no value a solver writes.

#include "FuzzSupport.h"

#include "FieldFileScan.h"
#include "HostileFiles.h"

#include <QDir>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QDir time(FuzzSupport::workDir().filePath(QStringLiteral("2.5")));
    QDir().mkpath(time.path());
    const QString plain = time.filePath(QStringLiteral("U"));
    const QString packed = time.filePath(QStringLiteral("p_rgh.gz"));
    FuzzSupport::writeFile(plain, data, size);
    const QByteArray compressed = HostileFiles::gzipOf(bytes);
    FuzzSupport::writeFile(packed, reinterpret_cast<const uint8_t *>(compressed.constData()), size_t(compressed.size()));
    if (FieldFileScan::read(FieldFileScan::pathOf(time.path(), QStringLiteral("U"))) != bytes)
        FuzzSupport::fail("a field file reads back whole");
    if (FieldFileScan::read(FieldFileScan::pathOf(time.path(), QStringLiteral("p_rgh"))) != bytes)
        FuzzSupport::fail("a compressed field file reads back inflated");

    const FieldFileScan::Numbers numbers = FieldFileScan::numbers(bytes);
    if (!std::isfinite(numbers.largest) || numbers.largest < 0)
        FuzzSupport::fail("the largest number found is finite and not negative");
    const FieldFileScan::Conditions conditions = FieldFileScan::boundaryConditions(bytes);
    for (auto patch = conditions.cbegin(); patch != conditions.cend(); ++patch) {
        if (patch.key().startsWith(QLatin1Char('"')))
            FuzzSupport::fail("a pattern is no patch");
        if (patch.value().contains(QStringLiteral("value")))
            FuzzSupport::fail("a value a solver writes is no condition");
    }
    return 0;
}
