#include "FieldTexts.h"

#include <QStringList>
#include <array>

namespace Monkey {

namespace {

// Numbers that make the frame and the point meet the edges of the program:
// equal ends, ends beyond the 32- and 64-bit tick ranges, coordinates beyond
// the integer split of the noise, the edges of the double range.
const QStringList kEdgeNumbers = {
    "0",
    "1",
    "-0.05",
    "5.05",
    "1.00",
    "1.53431",
    "0.5",
    "-1",
    "1e9",
    "-1e9",
    "3e9",
    "-3e9",
    "1e18",
    "-1e18",
    "9.3e18",
    "-9.3e18",
    "1e19",
    "1e300",
    "-1e300",
    "1e308",
    "1.7976931348623157e308",
    "1e-300",
    "1e-320",
    "4.9e-324",
    "1e15",
    "1.0000000000000002e15",
    "5e-324",
    "1e16",
    "1.0000000000000002e16",
    "2147483647.5",
    "-2147483648.5",
    "4294967296",
    "1e-3",
    "  1.5  ",
    "+.5",
    "-0",
    "0.000",
    "256",
    "-256.2",
};

// Texts that are no number, or no number in range, at all.
const QStringList kBadTexts = {
    "",         " ",     "   ", ".",     ",",      "-",      "+",       "e",      "e5",
    "1e",       "1e+",   "1,5", "1.5.5", "abc",    "nan",    "NaN",     "inf",    "-inf",
    "Infinity", "0x10",  "1 5", "1e400", "-1e400", "1e5000", "1e-5000", "1e4933", "--1",
    "1e-",      "１.５", "一",  "描画",  "\t1",    "1\t",    "1\n",     "\r\n2",  "\x7f",
};

QString RandomPlainNumber(std::mt19937_64& random) {
    std::uniform_real_distribution<double> value(-12.0, 12.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    return QString::number(value(random), 'f', decimals(random));
}

QString RandomExponentNumber(std::mt19937_64& random) {
    std::uniform_int_distribution<int> mantissa(-99, 99);
    std::discrete_distribution<int> reach({70, 20, 10});
    static const std::array<int, 3> kLargestExponent = {6, 330, 5000};
    const int largest = kLargestExponent[reach(random)];
    std::uniform_int_distribution<int> exponent(-largest, largest);
    return QString("%1e%2").arg(mantissa(random)).arg(exponent(random));
}

// A few thousand characters: digits, a number drowned in zeros, or noise.
QString RandomLongText(std::mt19937_64& random) {
    std::uniform_int_distribution<int> length(200, 5000);
    std::uniform_int_distribution<int> kind(0, 2);
    const int n = length(random);
    switch (kind(random)) {
        case 0:
            return QString(n, QChar('7'));
        case 1:
            return "0." + QString(n, QChar('0')) + "1e" + QString::number(n);
        default: {
            static const QString alphabet = "0123456789.,+-eE x";
            std::uniform_int_distribution<int> pick(0, alphabet.size() - 1);
            QString text;
            for (int i = 0; i < n; ++i) text += alphabet[pick(random)];
            return text;
        }
    }
}

template <typename T>
const T& Pick(const QList<T>& list, std::mt19937_64& random) {
    std::uniform_int_distribution<qsizetype> index(0, list.size() - 1);
    return list[index(random)];
}

}  // namespace

QString RandomFieldText(std::mt19937_64& random) {
    std::discrete_distribution<int> kind({65, 15, 8, 6, 3});
    switch (kind(random)) {
        case 0:
            return RandomPlainNumber(random);
        case 1:
            return Pick(kEdgeNumbers, random);
        case 2:
            return RandomExponentNumber(random);
        case 3:
            return Pick(kBadTexts, random);
        default:
            return RandomLongText(random);
    }
}

}  // namespace Monkey
