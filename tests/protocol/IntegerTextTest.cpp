/*
 * Checks IntegerFromText against two tables: texts that must give an exact int, and texts that
 * must throw ConversionError with the text quoted in its message. Leading blanks, a sign and a
 * hexadecimal prefix are accepted; trailing blanks are refused.
 */
#include <gtest/gtest.h>

#include "protocol/Errors.h"
#include "protocol/IntegerText.h"

namespace {

// Texts the lists and number boxes hold, read as 32-bit integers.
TEST(IntegerFromText, AcceptedForms) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"7", 7},
        {" 7", 7},
        {"\t+7", 7},
        {"-7", -7},
        {"$0A", 10},
        {"x0a", 10},
        {"0X1f", 31},
        {"-$10", -16},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntegerFromText(c.text), c.value) << c.text;
}

TEST(IntegerFromText, OtherTextsAreConversionErrors) {
    // 2147483648 and -2147483649 lie one past either end of int, and $100000000 needs 33 bits.
    for (const char* text : {"", " ", "7 ", "x", "$", "0x", "+", "7a", "1.5", "٣", "2147483648",
                             "-2147483649", "$100000000"}) {
        try {
            IntegerFromText(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
