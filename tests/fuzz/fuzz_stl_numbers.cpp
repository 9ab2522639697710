// libFuzzer target for the STL reader's and OBJ writer's own number text:
// the input read as a word must give what the plain reading gives, and its
// first four bytes read as a float must be written as QString::number(v,
// 'g', 6) writes it.

#include "FuzzSupport.h"
#include "NumberText.h"
#include "StlNumbers.h"

#include <QString>

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view word(reinterpret_cast<const char *>(data), size);
    const QByteArray bare = QByteArray(word.data(), int(word.size())).trimmed();
    float expected = 0;
    const bool expectedOk = NumberText::readFloat(std::string_view(bare.constData(), size_t(bare.size())), expected);
    float value = 0;
    const bool ok = StlNumbers::readFloat(word, value);
    if (ok != expectedOk)
        FuzzSupport::fail("a word is refused exactly when the plain reading refuses it");
    if (ok && !std::isnan(expected) && std::memcmp(&value, &expected, sizeof value) != 0)
        FuzzSupport::fail("a word reads as the float the plain reading gives");

    if (size >= 4) {
        float bits;
        std::memcpy(&bits, data, sizeof bits);
        char text[StlNumbers::MaxFloatText + 1];
        const int length = StlNumbers::formatFloat(text, bits);
        if (QByteArray(text, length) != QString::number(double(bits), 'g', 6).toLatin1())
            FuzzSupport::fail("a float is written as QString::number(v, 'g', 6) writes it");
    }
    return 0;
}
