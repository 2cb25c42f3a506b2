/*
 * Turns the report's variables into the byte blob that the XML export embeds as its dictionary. A
 * small writer appends tags, lengths and text to a byte vector. XmlDictionaryBlob drives it in a
 * fixed order: an empty dataset list, then one item per variable.
 */
#include "engine/xml/xml_dictionary.h"

#include <string>

#include "engine/dictionary/data_dictionary.h"
#include "platform/codepage.h"
#include "platform/variant.h"

namespace vl {

namespace {

constexpr uint8_t kListStart = 14;
constexpr uint8_t kListEnd = 0;
constexpr uint8_t kItemStart = 1;
constexpr uint8_t kShortText = 6;
constexpr uint8_t kLongText = 12;
constexpr uint8_t kUtf8Text = 20;

class BlobWriter {
public:
    void Byte(uint8_t value) { bytes.push_back(value); }
    void Int32(uint32_t value) {
        // Lengths go out lowest byte first, so a length of 300 becomes 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
    }
    void Bytes(const std::string &text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    // Property names are the writer's own short ASCII words.
    void ShortString(const std::string &text) {
        Byte(static_cast<uint8_t>(text.size()));
        Bytes(text);
    }
    void TaggedString(const std::string &text) {
        // The ASCII test comes first, so any non-ASCII text takes the UTF-8 form even when it is
        // short. Its length counts the UTF-8 bytes after conversion, not the source bytes.
        if (!rtl::IsPureAscii(text)) {
            const std::string utf8 = rtl::ToUtf8(text);
            Byte(kUtf8Text);
            Int32(static_cast<uint32_t>(utf8.size()));
            Bytes(utf8);
        } else if (text.size() <= 255) {
            Byte(kShortText);
            ShortString(text);
        } else {
            Byte(kLongText);
            Int32(static_cast<uint32_t>(text.size()));
            Bytes(text);
        }
    }

    std::vector<uint8_t> bytes;
};

}  // namespace

std::vector<uint8_t> XmlDictionaryBlob(const TvlDataDictionary &dictionary) {
    BlobWriter blob;
    blob.ShortString("Datasets");
    blob.Byte(kListStart);
    blob.Byte(kListEnd);
    blob.ShortString("Variables");
    blob.Byte(kListStart);
    const TvlVariables &variables = dictionary.VariableList;
    for (int i = 0; i < variables.Count(); ++i) {
        blob.Byte(kItemStart);
        blob.ShortString("Name");
        blob.TaggedString(variables.NameAt(i));
        blob.ShortString("Value");
        blob.TaggedString(rtl::VarToStr(variables.ValueAt(i)));
        blob.Byte(kListEnd);
    }
    blob.Byte(kListEnd);
    return blob.bytes;
}

}  // namespace vl
