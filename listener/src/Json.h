// A small JSON writer for the answers the core gives as text (the piece,
// the version). Values are appended in order; the caller keeps the nesting
// right.
#pragma once

#include <string>
#include <string_view>

namespace qlisten
{

class JsonWriter
{
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value, inside an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(long long number);
    JsonWriter& value(bool flag);
    JsonWriter& null();

    const std::string& text() const { return m_text; }

private:
    void separate();

    std::string m_text;
    bool m_first = true; // no value yet at this level
};

// The text as a JSON string, quotes included. Bytes that are not valid
// UTF-8 become U+FFFD, so the result is always valid JSON.
std::string jsonString(std::string_view text);

} // namespace qlisten
