// The tools' JSON writer: the layout of its documents, and texts written as
// the texts themselves, read back with a JSON parser to the bytes they came
// from.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonTexts.h"
#include "TerminalText.h"
#include "ToolJson.h"

namespace {

template <typename Write>
std::string Document(Write write) {
  std::ostringstream out;
  CJsonStreamSink sink(out);
  CJsonWriter json(sink);
  write(json);
  return out.str();
}

TEST(ToolJson, IndentsByTwoBlanksAndWritesOneLineContainersOnOneLine) {
  const std::string document = Document([](CJsonWriter& json) {
    json.BeginObject();
    json.Key("name");
    json.Text("host");
    json.Key("count");
    json.Number(18446744073709551615ull);
    json.Key("status");
    json.Integer(-1);
    json.Key("empty");
    json.BeginArray();
    json.End();
    json.Key("none");
    json.BeginObject();
    json.End();
    json.Key("rows");
    json.BeginArray();
    json.BeginObject(true);
    json.Key("key");
    json.Text("101");
    json.Key("flag");
    json.Bool(true);
    json.Key("pair");
    json.BeginArray();
    json.Null();
    json.Bool(false);
    json.End();
    json.End();
    json.End();
    json.End();
  });
  EXPECT_EQ(document,
            "{\n"
            "  \"name\": \"host\",\n"
            "  \"count\": 18446744073709551615,\n"
            "  \"status\": -1,\n"
            "  \"empty\": [],\n"
            "  \"none\": {},\n"
            "  \"rows\": [\n"
            "    {\"key\": \"101\", \"flag\": true, \"pair\": [null, false]}\n"
            "  ]\n"
            "}\n");
}

// A document cut short is ended in good form: a key without its value gets null.
TEST(ToolJson, ClosingWhatIsOpenEndsTheDocumentInGoodForm) {
  const std::string document = Document([](CJsonWriter& json) {
    json.BeginObject();
    json.Key("events");
    json.BeginArray();
    json.BeginObject();
    json.Key("requests");
    json.BeginArray(true);
    json.Number(1);
    json.End();
    json.Key("cut");
    json.CloseTo(0);
  });
  EXPECT_EQ(document,
            "{\n"
            "  \"events\": [\n"
            "    {\n"
            "      \"requests\": [1],\n"
            "      \"cut\": null\n"
            "    }\n"
            "  ]\n"
            "}\n");
  EXPECT_TRUE(nlohmann::json::accept(document));
}

struct TextCase {
  const char* name;
  std::string bytes;
  bool windows1251;     // else UTF-8
  std::string written;  // the JSON value, exactly
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class Texts : public ::testing::TestWithParam<TextCase> {};

// Each text as JSON writes it, and read back to its bytes: a string holds the
// text itself, an object the text and, in base64, the bytes that stand for
// no character.
TEST_P(Texts, AreTheTextsThemselvesAndReadBackToTheirBytes) {
  const TextCase& c = GetParam();
  const std::string document = Document([&c](CJsonWriter& json) {
    json.BeginArray(true);
    if (c.windows1251) {
      json.Cp1251Text(c.bytes);
    } else {
      json.Text(c.bytes);
    }
    json.End();
  });
  EXPECT_EQ(document, "[" + c.written + "]\n");
  const nlohmann::json value = nlohmann::json::parse(document)[0];
  std::string bytes;
  if (value.is_string()) {
    bytes = value.get<std::string>();
    EXPECT_EQ(c.windows1251 ? Cp1251ToUtf8(c.bytes) : c.bytes, bytes);
  } else {
    ASSERT_EQ(value.size(), 2u) << value;
    bytes = DecodeBase64(value.at("bytes"));
    EXPECT_EQ(value.at("text"), c.windows1251 ? Cp1251ToUtf8(c.bytes)
                                              : "a\xEF\xBF\xBD"
                                                "b");
    EXPECT_EQ(bytes, c.bytes);
  }
}

std::string Repeated(const std::string& text, size_t times) {
  std::string repeated;
  for (size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

const TextCase kTextCases[] = {
    {"Empty", "", true, "\"\""},
    {"Escapes", std::string("\"\\/\r\n\t\b\f\x01\x1F\x7F\0", 12), true,
     "\"\\\"\\\\/\\r\\n\\t\\u0008\\u000c\\u0001\\u001f\x7F\\u0000\""},
    {"Cyrillic", "\xCA\xF0\xE5\xEF\xEE\xF1\xF2\xFC", true, "\"Крепость\""},
    // Longer than the writer gathers before it writes, in characters of two bytes.
    {"LongerThanTheWritersBuffer", std::string(5000, '\xCA'), true,
     "\"" + Repeated("К", 5000) + "\""},
    {"ByteWithoutACharacter", "a\x98z", true,
     "{\"text\": \"a\xEF\xBF\xBDz\", \"bytes\": \"YZh6\"}"},
    {"OneByteOfBase64", "\x98", true, "{\"text\": \"\xEF\xBF\xBD\", \"bytes\": \"mA==\"}"},
    {"TwoBytesOfBase64", "\x98\x98", true,
     "{\"text\": \"\xEF\xBF\xBD\xEF\xBF\xBD\", \"bytes\": \"mJg=\"}"},
    {"Utf8", "Крепость \xE2\x82\xAC", false, "\"Крепость \xE2\x82\xAC\""},
    {"NotUtf8",
     "a\xFF"
     "b",
     false,
     "{\"text\": \"a\xEF\xBF\xBD"
     "b\", \"bytes\": \"Yf9i\"}"},
    // The lowest byte that is never a character by itself in UTF-8.
    {"LoneContinuationByte",
     "a\x80"
     "b",
     false,
     "{\"text\": \"a\xEF\xBF\xBD"
     "b\", \"bytes\": \"YYBi\"}"},
};

INSTANTIATE_TEST_SUITE_P(Table, Texts, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte of Windows-1251 comes back: a text of all 256 of them.
TEST(ToolJson, EveryByteOfWindows1251ReadsBack) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  const std::string document = Document([&bytes](CJsonWriter& json) {
    json.BeginArray();
    json.Cp1251Text(bytes);
    json.Cp1251Text(bytes.substr(0, 0x98) + bytes.substr(0x99));
    json.End();
  });
  const nlohmann::json values = nlohmann::json::parse(document);
  EXPECT_EQ(DecodeBase64(values[0].at("bytes")), bytes);
  EXPECT_EQ(values[0].at("text"), Cp1251ToUtf8(bytes));
  EXPECT_EQ(values[1], Cp1251ToUtf8(bytes.substr(0, 0x98) + bytes.substr(0x99)));
}

}  // namespace
