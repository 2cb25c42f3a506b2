/*
 * Builds and tears down the engine's single instances. StartEngine starts the printer layer and
 * the page and XML link tables, then creates the progress form, parser, interpreter, sorted
 * variable and constant lists and compressor inside one TvlGlobals. It publishes raw pointers to
 * them in the globals and hands ownership to g_globals, whose being non-null is what EngineStarted
 * reports. StopEngine clears those globals before it frees the owning object, then stops the
 * printer layer. FillScriptConstants fills the constant list that scripts see.
 */
#include "engine/engine_startup.h"

#include <memory>
#include <utility>

#include "engine/colors.h"
#include "engine/engine_texts.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/parser/parser.h"
#include "engine/prepared/compressor.h"
#include "engine/progress/progress_form.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/script/report_interpreter.h"
#include "engine/printer/global_printer.h"
#include "engine/variables.h"
#include "engine/xml/xml_export.h"

namespace vl {

namespace {

// What the start-up object owns; the globals point into it while the engine runs.
struct TvlGlobals {
    std::unique_ptr<TvlProgressForm> progress;
    std::unique_ptr<TvlParser> parser;
    std::unique_ptr<TInterpretator> interpreter;
    std::unique_ptr<TvlVariables> variables;
    std::unique_ptr<TvlVariables> constants;
    std::unique_ptr<TvlCompressor> compressor;
};

// Null until StartEngine has built every instance and again after StopEngine; both functions
// return at once from the wrong state.
std::unique_ptr<TvlGlobals> g_globals;

struct NamedByte {
    const char *name;
    uint8_t value;
};

// Small integers are stored as bytes, as scripts have always seen them.
constexpr NamedByte kModalResults[] = {{"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrYes", 6}, {"mrNo", 7}};
// Several names share a value, such as vlftNone, baNone and psSolid, all 0. fsBold is 2 and
// fsItalic is 1, the script form that swaps the two lowest bits of TFontStyles.
constexpr NamedByte kByteConstants[] = {
    {"fsBold", 2},       {"fsItalic", 1},       {"fsUnderline", 4},      {"fsStrikeOut", 8},
    {"vlftNone", 0},     {"vlftRight", 1},      {"vlftBottom", 2},       {"vlftLeft", 4},
    {"vlftTop", 8},      {"vltaLeft", 0},       {"vltaRight", 1},        {"vltaCenter", 2},
    {"vltaVertical", 4}, {"vltaMiddle", 8},     {"vltaDown", 16},        {"baNone", 0},
    {"baLeft", 1},       {"baRight", 2},        {"baCenter", 3},         {"baWidth", 4},
    {"baBottom", 5},     {"baTop", 6},          {"baRest", 7},           {"psSolid", 0},
    {"psDash", 1},       {"psDot", 2},          {"psDashDot", 3},        {"psDashDotDot", 4},
    {"psDouble", 5},     {"mb_Ok", 0},          {"mb_OkCancel", 1},      {"mb_YesNo", 4},
    {"mb_YesNoCancel", 3}, {"mb_IconError", 16}, {"mb_IconQuestion", 32}, {"mb_IconInformation", 64},
    {"mb_IconWarning", 48},
};

}  // namespace

void FillScriptConstants(TvlVariables &constants) {
    // Order is colours, modal results, CRLF, Null, then the byte constants; colours keep their
    // table value, the others are stored as bytes.
    for (const TvlColorEntry &color : kColorTable) constants.SetValue(color.Name, rtl::Variant(color.Value));
    for (const NamedByte &c : kModalResults) constants.SetValue(c.name, rtl::Variant::FromByte(c.value));
    constants.SetValue("CRLF", rtl::Variant("\r\n"));
    constants.SetValue("Null", rtl::Variant::MakeNull());
    for (const NamedByte &c : kByteConstants) constants.SetValue(c.name, rtl::Variant::FromByte(c.value));
}

void StartEngine(rtl::PrinterSystem *printers) {
    // A second call leaves the running instances untouched.
    if (g_globals) return;
    StartPrinterLayer(printers);
    LinkPageModel();
    LinkXmlExport();
    // Instances are built in a local object first, so if a constructor throws it frees what was
    // built and the engine still reads as not started.
    auto globals = std::make_unique<TvlGlobals>();
    LoadEngineTexts();
    globals->progress = std::make_unique<TvlProgressForm>();
    RegisterStandardLibraries();
    globals->parser = std::make_unique<TvlParser>();
    globals->interpreter = std::make_unique<TInterpretator>();
    globals->variables = std::make_unique<TvlVariables>();
    // Sorting is switched on before the lists are filled.
    globals->variables->SetSorted(true);
    globals->constants = std::make_unique<TvlVariables>();
    globals->constants->SetSorted(true);
    FillScriptConstants(*globals->constants);
    globals->compressor = std::make_unique<TvlCompressor>();

    // The globals are plain pointers; ownership stays in the TvlGlobals object.
    ProgressForm = globals->progress.get();
    GlobalParser = globals->parser.get();
    GlobalInterpreter = globals->interpreter.get();
    GlobalVariables = globals->variables.get();
    ScriptConstants = globals->constants.get();
    GlobalCompressor = globals->compressor.get();
    // From here EngineStarted is true, before the report link tables are filled.
    g_globals = std::move(globals);
    // The remaining link tables, once for the engine's life: the report model's name checks
    // and the run's links (the band engine, scripts, the interpreter's binding).
    LinkReportModel();
    LinkReportRun();
}

void StopEngine() {
    if (!g_globals) return;
    UnregisterStandardLibraries();
    // Pointers are cleared before reset frees the instances, so no global points at a destroyed
    // object.
    ProgressForm = nullptr;
    GlobalParser = nullptr;
    GlobalInterpreter = nullptr;
    GlobalVariables = nullptr;
    ScriptConstants = nullptr;
    GlobalCompressor = nullptr;
    FreeCurrentLocale();
    g_globals.reset();
    // The printer layer goes last, the reverse of start-up, where it came first.
    StopPrinterLayer();
}

bool EngineStarted() { return g_globals != nullptr; }

}  // namespace vl
