#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/engine_startup.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "tools/envelopes/envelope_description.h"
#include "tools/envelopes/envelope_template.h"

// make_envelopes <folder>: writes the launcher's six envelope templates 1.vlf .. 6.vlf into the
// folder, and the same six as templates with a description ("DL envelope.vlt" ...) for the
// designer's File > New.... The engine runs over an empty print system, so the templates come out the same on
// every machine, whatever printers it has.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_envelopes <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);  // fonts and the string table need it
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_envelopes: cannot create the folder \"%s\"\n", argv[1]);
        return 1;
    }
    rtl::FakePrinterSystem noPrinters;
    vl::StartEngine(&noPrinters);
    int result = 0;
    {
        vl::TvlReport report;
        for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
            const std::string fileName =
                QDir(folder).filePath(QString::number(size.Number) + ".vlf").toUtf8().toStdString();
            const std::string templateName =
                QDir(folder)
                    .filePath(QString::fromStdString(vl_envelopes::EnvelopeTemplateFileName(size)))
                    .toUtf8()
                    .toStdString();
            try {
                vl_envelopes::FillEnvelopeTemplate(report, size);
                report.SaveToFile(rtl::FromUtf8(fileName));
                report.SaveTemplateFile(rtl::FromUtf8(templateName), vl_envelopes::EnvelopeDescription(size),
                                        vl_envelopes::EnvelopePicture(size));
            } catch (const std::exception &error) {
                std::fprintf(stderr, "make_envelopes: envelope %d (%s) into \"%s\": %s\n", size.Number,
                             size.Code, fileName.c_str(), error.what());
                result = 1;
            }
        }
    }
    vl::StopEngine();
    return result;
}
