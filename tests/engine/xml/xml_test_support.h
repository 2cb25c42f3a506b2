#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/report/report.h"
#include "engine/xml/xml_export.h"
#include "platform/stream.h"

// Helpers of the XML export tests: the export as text, the checked-in expected documents, and
// a parse of the output that collects the attributes of every element.
namespace vl_test {

inline std::string ExportedXml(vl::TvlReport &report) {
    rtl::TMemoryStream stream;
    vl::ExportXmlTemplate(report, stream);
    const std::vector<uint8_t> &bytes = stream.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

inline std::string XmlFixturePath(const std::string &name) {
    return std::string(VL_TEST_DIR) + "/xml/" + name;
}

// The expected document; with VL_WRITE_XML_FIXTURES set the actual one is written there
// instead, for a reviewed update of the fixtures.
inline std::string ExpectedXml(const std::string &name, const std::string &actual) {
    const std::string path = XmlFixturePath(name);
    if (std::getenv("VL_WRITE_XML_FIXTURES")) {
        std::ofstream(path, std::ios::binary) << actual;
        return actual;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ParsedElement {
    std::string name;
    std::map<std::string, QString> attributes;
};

// Parses the document; `error` is empty when it is well-formed.
inline std::vector<ParsedElement> ParseXml(const std::string &xml, std::string &error) {
    std::vector<ParsedElement> elements;
    QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        ParsedElement element;
        element.name = reader.name().toString().toStdString();
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            element.attributes[attribute.name().toString().toStdString()] = attribute.value().toString();
        elements.push_back(std::move(element));
    }
    error = reader.hasError()
                ? reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber())
                : std::string();
    return elements;
}

}  // namespace vl_test
