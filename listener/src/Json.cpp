/*
 * Builds JSON text by appending to one string. jsonString quotes and escapes strings, and
 * JsonWriter puts commas between values, with m_first marking that the current level has no value
 * yet. Each begin sets m_first and each end clears it, since a closed container counts as a value
 * of the level around it.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace qlisten
{

namespace
{

// Length of the valid UTF-8 sequence at text[i], 0 when it is not one.
size_t utf8Length(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
        minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
        minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    // Overlong forms, values past U+10FFFF and UTF-16 surrogates are refused. For example, C0 80
    // gives code 0, below the minimum 0x80, and lead bytes F5 to F7 give codes past U+10FFFF.
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
            ++i;
        } else if (const size_t length = utf8Length(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only the first bad byte is replaced, by U+FFFD in UTF-8, so the next byte is checked
            // afresh as a possible start.
            out += "\xef\xbf\xbd";
            ++i;
        }
    }
    out += '"';
    return out;
}

void JsonWriter::separate()
{
    // A key leaves the text ending in ':', which no value does, since strings end in a quote; so
    // the value right after a key gets no comma.
    if (!m_first && !m_text.empty() && m_text.back() != ':')
        m_text += ',';
    m_first = false;
}

JsonWriter& JsonWriter::beginObject()
{
    separate();
    m_text += '{';
    m_first = true;
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    m_text += '}';
    m_first = false;
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    separate();
    m_text += '[';
    m_first = true;
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    m_text += ']';
    m_first = false;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    separate();
    m_text += jsonString(name);
    m_text += ':';
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text)
{
    separate();
    m_text += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number)
{
    separate();
    // Infinities and NaN have no JSON form, so they are written as null.
    if (!std::isfinite(number)) {
        m_text += "null";
        return *this;
    }
    char text[32];
    // %.17g gives enough digits for the double to read back unchanged.
    std::snprintf(text, sizeof text, "%.17g", number);
    m_text += text;
    return *this;
}

JsonWriter& JsonWriter::value(long long number)
{
    separate();
    m_text += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag)
{
    separate();
    m_text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null()
{
    separate();
    m_text += "null";
    return *this;
}

} // namespace qlisten
