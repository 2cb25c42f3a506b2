#pragma once

#include <QImage>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/printer/printer.h"
#include "platform/component.h"
#include "platform/stream.h"
#include "platform/string_list.h"
#include "platform/variant.h"

// TvlReport: the component that holds one report. It owns the template (TvlPages), the
// prepared pages (TvlEMFPages) and the data dictionary, keeps the report's settings and
// events, and offers the load, save, prepare, preview, print, export and design operations.
// The template formats live in template_format.cpp (the stream), template_body.cpp (the pages'
// body) and template_vlt.cpp (the template with a picture); the stored property and files in
// report_files.cpp; the designer entries in report_designer.cpp.
namespace vl {

class TvlPages;
class TvlPage;
class TvlView;
class TvlObject;
class TvlBand;
class TvlDataset;
class TvlEMFPages;
class TvlDataDictionary;
class TvlPreview;
class TvlExportFilter;
class TvlTemplateCopy;

enum TvlPreviewZoom : uint8_t { pzDefault, pzPageWidth, pzOnePage, pzTwoPages };

enum TvlPreviewButton : uint8_t { pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbHelp, pbExit, pbPageSetup };
// A set of TvlPreviewButton: bit (1 << button).
using TvlPreviewButtons = uint16_t;
constexpr TvlPreviewButtons PreviewButtonBit(TvlPreviewButton button) {
    return static_cast<TvlPreviewButtons>(1u << button);
}
// pbZoom to pbExit: every button but page setup.
inline constexpr TvlPreviewButtons kDefaultPreviewButtons = PreviewButtonBit(pbPageSetup) - 1;

enum TvlReportType : uint8_t { rtSimple, rtMultiple };

// The generator version stamped into every template and prepared report written.
inline constexpr uint8_t kGeneratorVersion = 88;

// Descriptive data stored after the template body. Scripts read it through REPORTCOMMENT,
// REPORTNAME, REPORTAUTOR, VMAJOR, VMINOR, VRELEASE, VBUILD, REPORTDATE and REPORTLASTCHANGE.
struct TvlReportInfo {
    std::string Comment;
    std::string Name;
    std::string Author;
    std::string VersionMajor;
    std::string VersionMinor;
    std::string VersionRelease;
    std::string VersionBuild;
    // Kept in clear in memory only; the file holds it as hexadecimal text and nothing logs it.
    std::string Password;
    uint8_t GeneratorVersion = kGeneratorVersion;
    uint8_t PasswordProtected = 0;
    rtl::TDateTime CreateDate = 0;
    rtl::TDateTime LastChange = 0;
};

// Events; an unassigned (empty) event is skipped.
using TvlNotify = std::function<void()>;
using TvlPageNumberEvent = std::function<void(int pgNo)>;
using TvlBandEvent = std::function<void(TvlBand *band)>;
using TvlGetValueEvent = std::function<void(const std::string &parName, rtl::Variant &parValue)>;
using TvlBeforePrintEvent = std::function<void(rtl::TStringList &memo, TvlView *view)>;
using TvlUserFunctionEvent =
    std::function<void(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                       const rtl::Variant &p3, rtl::Variant &val)>;
using TvlProgressEvent = std::function<void(int n)>;
using TvlPrintColumnEvent = std::function<void(int colNo, int &width)>;
using TvlManualBuildEvent = std::function<void(TvlPage *page)>;
using TvlObjectClickEvent = std::function<void(TvlView *view)>;
// cursor: the pointer shape the preview shows over the object.
using TvlMouseOverObjectEvent = std::function<void(TvlView *view, Qt::CursorShape &cursor)>;
using TvlObjectNotifyEvent = std::function<void(TvlObject *sender)>;

// The "ReportForm" stored property: the version, and the template itself when StoreInDFM.
inline constexpr int32_t kStoredTemplateVersion = 25;

class TvlReport : public rtl::TComponent {
public:
    explicit TvlReport(rtl::TComponent *owner = nullptr);
    ~TvlReport() override;

    TvlPages &Pages() { return *pages_; }
    const TvlPages &Pages() const { return *pages_; }
    TvlEMFPages &EMFPages() { return *emfPages_; }
    TvlDataDictionary &Dictionary() { return *dictionary_; }

    // Frees every template page (adding none), empties the dictionary, clears TwoPass and
    // resets the report information; GeneratorVersion, UseDefaultPrinter and PrinterName stay.
    void Clear();
    void ResetReportInfo();
    // The first object of that name on the template pages, in page order; null when none.
    TvlObject *FindObject(const std::string &name) const;
    // Selects the printer of that name unless UseDefaultPrinter is set; PrinterName takes the
    // name in every case, also when no printer has it.
    void SelectPrinterByName(const std::string &name);
    // The printer of a template being read, named in its body. A template that uses the
    // default printer and comes from outside (a file, not a working copy in memory) takes the
    // system's default printer, not the printer the template read before it left selected;
    // working copies leave the printer as it is. PrinterName takes the name in every case.
    void SelectTemplatePrinter(const std::string &name, bool fromOutside);
    // Reports progress: to OnProgress when assigned, else to the progress window.
    void ShowProgressText(int n);

    // The designer on the template; 2 (mrCancel) when no designer is registered. An empty
    // template gets a page first.
    int RunDesigner();
    // The designer on one prepared page (0-based); the template is restored afterwards.
    void EditPreparedPage(int pageIndex);

    // Template formats; the layouts are described where they are read and written.
    void SaveToStream(rtl::TStream &stream);
    // True when the template was read (objects of unregistered classes may be left out, with
    // a message). False for an empty stream, an unsupported version, a body or trailer that
    // cannot be read and a refused password; the message and the pages are as each case
    // leaves them (template_format.cpp): a refused password puts back the template held
    // before and sets PasswordRefused.
    bool LoadFromStream(rtl::TStream &stream);
    // Writes the whole file or nothing: a failed save leaves the previous file as it was.
    void SaveToFile(const std::string &fileName);
    // False, changing nothing, when the file does not exist; otherwise LoadFromStream's
    // result. The template takes the file's name only when it was read.
    bool LoadFromFile(const std::string &fileName);
    // One empty page under the name "Untitled", nothing else: what a read that fails leaves.
    // The name is no file's, so a save asks for one instead of writing the page over a file.
    void ResetToUntitled();
    // The template with a description and an optional picture (".vlt").
    void SaveTemplateFile(const std::string &fileName, const rtl::TStringList &description,
                          const QImage &picture);
    // withBody: replace the template by the file's body; otherwise only the description and the
    // picture are read into the arguments.
    void LoadTemplateFile(const std::string &fileName, rtl::TStringList &description, bool withBody,
                          QImage &picture);

    // The "ReportForm" stored property of the owning form's resource.
    void WriteStoredTemplate(rtl::TStream &stream);
    void ReadStoredTemplate(rtl::TStream &stream);
    // After the owning form is read: loads the stored template, if any.
    virtual void Loaded();

    // The work other units do on the report, each defined in its unit's own file:
    //   preparation run        PrepareReport, PrepareAndPreview, ShowPreview, BuildPass
    //   printing and export    PrintPrepared, PrintPages, ExportPrepared, SwitchPrinter
    // BuildPass and PrintPages are virtual; report_run.cpp holds stand-ins that raise, which
    // those units replace. LoadPrepared, SavePrepared and SaveToVl3File are the report's own.
    bool PrepareReport();
    void PrepareAndPreview();
    void ShowPreview();
    virtual void BuildPass();
    // The passes of one run inside or outside the progress window; false on Cancel there.
    bool RunPasses();
    // The progress window's work: one pass, and after a first pass the final one.
    void PrepareWork();
    // Moves the prepared page list out and puts another (an empty one when null) in its place.
    std::unique_ptr<TvlEMFPages> ExchangeEMFPages(std::unique_ptr<TvlEMFPages> pages);

    // What expressions and scripts of a run ask the report (report_values.cpp). Names come
    // in upper case from the parser; a bracket group's text arrives as written.
    void GetVariableValue(const std::string &name, rtl::Variant &value);
    void GetSpecialValue(const std::string &name, rtl::Variant &value);
    // p1 to p3 are the argument texts; a call nobody handles gives the text "0".
    void CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                      const rtl::Variant &p3, rtl::Variant &value);
    void CallInternalProc(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                          const rtl::Variant &p3, rtl::Variant &value);
    // The formatted text of one bracket group of CurrentView ("Price #N10,2").
    std::string GetMemoValue(const std::string &expression);
    // A field-bound object loads a blob field's content; then OnBeforePrint.
    void FireBeforePrint(rtl::TStringList &lines, TvlView &view);
    void PrintPrepared(const std::string &pageList, int32_t copies, bool collate, uint8_t parity);
    virtual void PrintPages(const std::string &pageList, int32_t copies, bool collate, uint8_t parity);
    void ExportPrepared(TvlExportFilter *filter, const std::string &fileName);
    // True when the new printer was taken; the template pages take its papers.
    bool SwitchPrinter(int oldPrinterIndex, int newPrinterIndex);
    // The prepared-report file (".vlp"). Loaded pages cannot be prepared again from the template.
    // Only a regular file is read: anything else raises EFOpenError, as a missing file does.
    void LoadPrepared(const std::string &fileName);
    void SavePrepared(const std::string &fileName);
    // The template as XML (".vl3", the name's extension replaced) through
    // ReportLinks.WriteXmlTemplate.
    void SaveToVl3File(const std::string &fileName);

    // The data source of an rtMultiple report. The report forgets it when it is freed.
    TvlDataset *Dataset() const { return dataset_; }
    void SetDataset(TvlDataset *dataset);
    // The preview panel is a window, not a component: it tells the report when it goes.
    void PreviewDestroyed(TvlPreview *preview);

    // Published properties.
    int32_t DefaultCopies = 1;
    bool DefaultCollate = true;
    bool GrayedButtons = false;
    TvlPreviewZoom InitialZoom = pzDefault;
    bool MDIPreview = false;
    bool ModalPreview = true;
    bool ModifyPrepared = true;
    TvlPreview *Preview = nullptr;
    TvlPreviewButtons PreviewButtons = kDefaultPreviewButtons;
    bool PrintIfEmpty = true;
    TvlReportType ReportType = rtSimple;
    bool ShowPrintDialog = true;
    bool ShowProgress = true;
    bool StoreInDFM = false;
    std::string Title;
    bool RebuildPrinter = false;
    bool UseDefaultDataSetName = false;

    // Published events.
    TvlNotify OnBeginDoc;
    TvlNotify OnEndDoc;
    TvlPageNumberEvent OnBeginPage;
    TvlPageNumberEvent OnEndPage;
    TvlBandEvent OnBeginBand;
    TvlBandEvent OnEndBand;
    TvlGetValueEvent OnGetValue;
    TvlBeforePrintEvent OnBeforePrint;
    TvlUserFunctionEvent OnUserFunction;
    TvlProgressEvent OnProgress;
    TvlBandEvent OnBeginColumn;
    TvlPrintColumnEvent OnPrintColumn;
    TvlManualBuildEvent OnManualBuild;
    TvlObjectClickEvent OnObjectClick;
    TvlMouseOverObjectEvent OnMouseOverObject;
    TvlNotify OnPrintReport;
    TvlObjectNotifyEvent OnCustomizeObject;

    // Run-time fields.
    int16_t UseDefaultPrinter = 0;  // 16-bit Boolean: 0 false, -1 true
    int16_t TwoPass = 0;
    std::string PrinterName;
    std::string TemplateFileName;
    // Set by LoadFromStream: the template it read asked for a password that was not given;
    // the report then holds the template it held before (see RefusePassword).
    bool PasswordRefused = false;
    TvlReportInfo ReportInfo;
    bool Modified = false;  // read and written only by the designer
    bool StopRequested = false;
    bool IsFinalPass = true;
    bool TwoPassAtStart = false;
    bool PagesRebuildable = false;
    bool XmlExportMode = false;
    std::unique_ptr<rtl::TMemoryStream> StoredTemplate;
    TvlExportFilter *ActiveFilter = nullptr;
    // The running print job.
    std::string PrintPageList;
    int32_t PrintCopies = 1;
    bool PrintCollate = true;
    int32_t PrintParity = 0;  // 0 all pages, 1 odd, 2 even
    TvlPage *CurrentTemplatePage = nullptr;

protected:
    void Notification(rtl::TComponent *component, rtl::TOperation operation) override;

private:
    // Writes the template; LastChange is stamped only for saves that keep the template (a file,
    // the stored property), not for the memory copies that preparation and page editing take.
    void WriteTemplate(rtl::TStream &stream, bool stampLastChange);
    // The outcome of a body that cannot be read: the message, one empty page on the printer
    // as it was before the read, nothing else.
    void FailUnreadableTemplate(const std::optional<TvlPrinterSetting> &printerBefore);
    // Puts back the printer and the template held before a read whose password was refused,
    // and says so.
    void RefusePassword(TvlTemplateCopy *before, const std::optional<TvlPrinterSetting> &printerBefore);
    // Reads the template body; false when it could not be read (FailUnreadableTemplate has
    // run). The names of add-in classes that are not registered come back one per line.
    bool ReadBody(rtl::TStream &stream, std::string &missingClasses,
                  const std::optional<TvlPrinterSetting> &printerBefore);
    static void ShowMissingClasses(const std::string &classNames);

    TvlDataset *dataset_ = nullptr;
    std::unique_ptr<TvlPages> pages_;
    std::unique_ptr<TvlEMFPages> emfPages_;
    std::unique_ptr<TvlDataDictionary> dictionary_;
};

// Operations that units outside the report fill in; unset, they are not available.
struct TvlReportLinks {
    // Writes the template as XML while XmlExportMode is set.
    std::function<void(TvlReport &report, rtl::TStream &stream)> WriteXmlTemplate;
    // Opens a preview window on the report's prepared pages (the window takes them over).
    std::function<void(TvlReport &report)> ShowPreview;
};

extern TvlReportLinks ReportLinks;

// The help file the program's help commands open; the designer switches it while it runs.
extern std::string ApplicationHelpFile;
inline constexpr const char *kDesignerHelpFile = "DAzede.duv";

// Points the view and page links that name and find things in MasterReport at the report
// class. Safe to call more than once; StartEngine calls it.
void LinkReportModel();

}  // namespace vl
