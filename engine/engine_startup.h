#pragma once

// Start-up and shut-down of the engine's single instances. StartEngine() runs once after
// the application object exists (nothing here is a static initialiser); StopEngine() frees
// everything in the reverse order. Both are safe to call twice.
namespace rtl {
class PrinterSystem;
}

namespace vl {

// Starts the printer layer over the given print system (the program passes the machine's,
// rtl::SystemPrinters(); null leaves only the virtual printer), then the engine's own
// instances, and fills the link tables once.
void StartEngine(rtl::PrinterSystem *printers = nullptr);
void StopEngine();
bool EngineStarted();

// Fills a list with the named constants scripts see: the 42 colours in table order, then
// the modal results, CRLF, Null, font styles, frame lines, alignments, frame styles and
// message-box flags.
class TvlVariables;
void FillScriptConstants(TvlVariables &constants);

}  // namespace vl
