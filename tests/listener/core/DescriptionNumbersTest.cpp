// Numbers in descriptions read as the program's C library reads them: the
// core's readers agree with atoi and with strtod in the C locale (the
// tests' locale) on odd texts and on many made-up ones.
#include "DescriptionNumbers.h"
#include "DescriptionTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Checks one text against strtod for both the value and the number of characters consumed.
void expectSameDouble(const std::string& text)
{
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    // used starts at 99, so a reader that leaves it unset fails the length check.
    size_t used = 99;
    const double got = qlisten::descriptionDouble(text, &used);
    EXPECT_EQ(used, static_cast<size_t>(end - text.c_str())) << '"' << text << '"';
    // A NaN only has to be NaN, while any other result must match strtod's bits exactly, so 0 and
    // -0 are told apart.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    else
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
            << '"' << text << "\" gives " << got << ", strtod " << expected;
}

// A made-up text from an alphabet of what numbers are made of.
std::string madeUp(texts::Lcg& random, const char* alphabet, size_t maxLength)
{
    // below(maxLength + 1) can return 0, so the empty text is also drawn.
    const size_t length = random.below(maxLength + 1);
    const size_t letters = std::strlen(alphabet);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += alphabet[random.below(letters)];
    return text;
}

} // namespace

TEST(DescriptionNumbers, DoublesReadAsStrtodReadsThem)
{
    // The fixed texts cover hex floats, infinities, NaN with a payload, overflow, underflow to
    // subnormals and zero, and partial forms such as "1e+" or "0x.". In the C locale, "1,5" stops
    // at the comma.
    const std::vector<std::string> texts = {
        "", "1", "-2.5", "+.5", "  \t\n3.25xyz", "1e3", "1e", "1e+", "2E-2", ".e1", ".", "-",
        "+-1", "--1", "0x10", "0X1P4", "0x1.8p1", "0x", "0x.", "0x.8", "0xg", "0x-1", "0x1p",
        "inf", "-INFINITY", "infinit", "nan", "NaN(abc_1)", "nan(", "1e400", "-1e400", "1e-400",
        "4.9e-324", "2e-324", "0x1p-1080", "0x1p2000", "000.000100e-2", "123456789012345678901234567890",
        "0.000000000000000000000000000000000000000001e400", "1,5", "2.000000", "44100.000000"};
    for (const std::string& text : texts)
        expectSameDouble(text);
    texts::Lcg random{1};
    for (int i = 0; i < 20000; ++i)
        expectSameDouble(madeUp(random, " +-0123456789.eExXpPaAfFinINtTyY()", 14));
}

TEST(DescriptionNumbers, IntegersReadAsAtoiReadsThem)
{
    // These texts reach past the int and 64-bit limits, and each result is compared with whatever
    // this C library's atoi returns.
    const std::vector<std::string> texts = {
        "", "0", "-17", "+8", " \t 42abc", "x5", "2147483647", "2147483648", "-2147483649",
        "4294967295", "4294967296", "9223372036854775807", "9223372036854775808",
        "-9223372036854775808", "-9223372036854775809", "99999999999999999999999", "--3", "1.9"};
    for (const std::string& text : texts)
        EXPECT_EQ(qlisten::descriptionInt(text), std::atoi(text.c_str())) << '"' << text << '"';
    texts::Lcg random{7};
    for (int i = 0; i < 20000; ++i) {
        // The alphabet holds extra 9s, and texts run to 24 characters, so long digit runs that
        // overflow are common.
        const std::string text = madeUp(random, " +-01234567899999x", 24);
        ASSERT_EQ(qlisten::descriptionInt(text), std::atoi(text.c_str())) << '"' << text << '"';
    }
}
