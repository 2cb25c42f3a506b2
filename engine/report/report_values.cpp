#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/db_rel.h"
#include "engine/data/read_errors.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/format/format_value.h"
#include "engine/functions/function_library.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/parser/parser.h"
#include "engine/parser/scanners.h"
#include "engine/prepare/run_access.h"
#include "engine/prepare/run_state.h"
#include "engine/registration.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/script/report_interpreter.h"
#include "engine/variables.h"
#include "platform/data/dataset.h"
#include "platform/name_table.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

// The names, functions and formatted values that expressions and scripts ask of the report
// while it is prepared.
namespace vl {

rtl::Variant CurrentValue;
std::string EvaluatingName;

namespace {

constexpr int kCalcErrorTextId = 55200;
constexpr int kReportTextId = 55201;
constexpr int kObjectTextId = 55202;
constexpr std::size_t kMaxPropertyNameLength = 255;

// Clears EvaluatingName when the evaluation ends, also by an error.
class EvaluatingNameScope {
public:
    explicit EvaluatingNameScope(const std::string &name) { EvaluatingName = name; }
    ~EvaluatingNameScope() { EvaluatingName.clear(); }
    EvaluatingNameScope(const EvaluatingNameScope &) = delete;
    EvaluatingNameScope &operator=(const EvaluatingNameScope &) = delete;
};

bool ReportInfoValue(const TvlReportInfo &info, const std::string &name, rtl::Variant &value) {
    if (name == "REPORTCOMMENT")
        value = info.Comment;
    else if (name == "REPORTNAME")
        value = info.Name;
    else if (name == "REPORTAUTOR")
        value = info.Author;
    else if (name == "VMAJOR")
        value = info.VersionMajor;
    else if (name == "VMINOR")
        value = info.VersionMinor;
    else if (name == "VRELEASE")
        value = info.VersionRelease;
    else if (name == "VBUILD")
        value = info.VersionBuild;
    else if (name == "REPORTDATE")
        value = rtl::Variant::FromDate(info.CreateDate);
    else if (name == "REPORTLASTCHANGE")
        value = rtl::Variant::FromDate(info.LastChange);
    else
        return false;
    return true;
}

// Marks a text object while CALCWIDTH expands it, and refuses to expand it again inside:
// "[CALCWIDTH]" in the text it measures would otherwise expand that text without end.
class MeasuringScope {
public:
    explicit MeasuringScope(const TvlMemoView &memo) : memo_(memo) {
        if (std::find(measuring_.begin(), measuring_.end(), &memo) != measuring_.end())
            throw EParserError("CALCWIDTH cannot be used in the text of " + memo.Name +
                               ", which it measures");
        measuring_.push_back(&memo);
    }
    ~MeasuringScope() { measuring_.erase(std::find(measuring_.begin(), measuring_.end(), &memo_)); }
    MeasuringScope(const MeasuringScope &) = delete;
    MeasuringScope &operator=(const MeasuringScope &) = delete;

private:
    const TvlMemoView &memo_;
    static inline std::vector<const TvlMemoView *> measuring_;
};

int CalcWidthOfCurrentView() {
    if (!CurrentView) return 0;
    if (auto *memo = dynamic_cast<TvlMemoView *>(CurrentView)) {
        MeasuringScope scope(*memo);
        memo->ExpandMemo();
        return memo->CalcWidth(memo->EvaluatedLines);
    }
    return CurrentView->Width;
}

// Counts the SHOWBAND calls now open. A band whose script shows itself (or two bands that
// show each other) would print inside itself until the stack runs out; past the limit the
// call is a calculation error, which stops the run.
constexpr int kMaxShowBandNesting = 64;

// The shown band makes itself the current band and object while it prints; afterwards the
// calling script's band and object are current again, so that "begin ShowBand(Extra); NewPage
// end" breaks the page after the calling band and a later "Left := 10" moves the caller.
class ShowBandNesting {
public:
    explicit ShowBandNesting(const std::string &name) : band_(CurrentBand), view_(CurrentView) {
        if (depth_ >= kMaxShowBandNesting)
            throw EParserError("SHOWBAND(" + name + "): bands show each other more than " +
                               std::to_string(kMaxShowBandNesting) + " levels deep");
        ++depth_;
    }
    ~ShowBandNesting() {
        --depth_;
        CurrentBand = band_;
        CurrentView = view_;
    }
    ShowBandNesting(const ShowBandNesting &) = delete;
    ShowBandNesting &operator=(const ShowBandNesting &) = delete;

private:
    TvlBand *band_;
    TvlView *view_;
    static inline int depth_ = 0;
};

// The key of an array entry: a text index as it is, a number as its integer in decimal.
std::string ArrayKey(const rtl::Variant &index) {
    if (index.IsString()) return index.AsString();
    if (index.IsNumeric() || index.IsOrdinal()) return rtl::IntToStr(rtl::VarToInt(index));
    return rtl::VarToStr(index);
}

rtl::Variant Evaluate(const std::string &text) {
    return GlobalParser ? GlobalParser->Evaluate(text) : rtl::Variant();
}

}  // namespace

TvlObject *ResolveObjectProp(const std::string &name, std::string &property) {
    TvlObject *object = CurrentView;
    property = name;
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        const std::string objectName = name.substr(0, dot);
        property = name.substr(dot + 1, kMaxPropertyNameLength);
        const bool pageName = objectName.size() > 4 && rtl::UpperCase(objectName.substr(0, 4)) == "PAGE" &&
                              std::isdigit(static_cast<unsigned char>(objectName[4]));
        if (pageName) {
            const int number = rtl::StrToIntDef(objectName.substr(4), 0);
            object = MasterReport && number >= 1 && number <= MasterReport->Pages().Count()
                         ? MasterReport->Pages().Page(number - 1)
                         : nullptr;
        } else {
            object = MasterReport ? MasterReport->FindObject(objectName) : nullptr;
            if (!object && CurrentView) {
                if (CurrentView->PropCount() == 0) CurrentView->FillPropList();
                if (CurrentView->FindProp(objectName)) {
                    object = CurrentView;
                    property = name;
                }
            }
        }
    }
    if (object && object->PropCount() == 0) object->FillPropList();
    return object;
}

namespace {

// What a name stands for, in the order GetVariableValue looks: a dictionary entry (a
// variable or a field), the run's own values, a script variable, the page's position values,
// and at last an expression of its own. Object properties and script constants are looked up
// afresh every time (they hang on the object being written), and so is every name while the
// report's OnGetValue answers it.
enum class NameKind : uint8_t {
    Dictionary,
    Value,
    PageNumber,
    Date,
    Time,
    PageRun,
    TotalPages,
    ReportInfo,
    CalcWidth,
    GlobalVariable,
    Special,
    Expression,
    Unbound,
};

// A name's kind holds while nothing it was found against has changed: the name table (lists
// of names, components, datasets opened or closed, the dictionary's field cache, objects), the
// report and the dataset of the band being printed, whose fields a plain name may be. An
// expression's kind also holds only for the object it was found for, whose properties the name
// might have been.
struct NameBinding {
    NameKind kind = NameKind::Unbound;
    uint64_t version = 0;
    const void *report = nullptr;
    const void *dataSet = nullptr;
    const void *globals = nullptr;
    const void *constants = nullptr;
    const void *view = nullptr;
};

constexpr std::size_t kMaxBoundNames = 4096;

std::unordered_map<std::string, NameBinding> &BoundNames() {
    thread_local std::unordered_map<std::string, NameBinding> bound;
    return bound;
}

bool IsRunKeyword(const std::string &name, NameKind &kind) {
    static const std::pair<const char *, NameKind> kKeywords[] = {
        {"VALUE", NameKind::Value},     {"PAGE#", NameKind::PageNumber}, {"DATE", NameKind::Date},
        {"TIME", NameKind::Time},       {"LINE#", NameKind::PageRun},    {"LINETHROUGH#", NameKind::PageRun},
        {"COLUMN#", NameKind::PageRun}, {"CURRENT#", NameKind::PageRun}, {"TOTALPAGES", NameKind::TotalPages},
    };
    for (const auto &[word, wordKind] : kKeywords) {
        if (name == word) {
            kind = wordKind;
            return true;
        }
    }
    return false;
}

bool IsSpecialKeyword(const std::string &name) {
    return name == "CURY" || name == "FREESPACE" || name == "PAGEHEIGHT" || name == "PAGEWIDTH" ||
           name == "FINALPASS";
}

// True when an object's property answers the name: then the name is no expression of its own.
bool NamesObjectProperty(const std::string &name) {
    std::string property;
    TvlObject *object = ResolveObjectProp(name, property);
    return object && object->FindProp(property);
}

// True when the part before the first dot names a page ("Page2") or an object of the report
// that has the property after it. Object names are not part of the name table's count, so an
// expression with a dot ("[LINE# + 0.25]") asks this at every look-up; the properties of the
// object being written, the other way a dotted name resolves, are fixed for the object.
bool NamesReportObjectProperty(const std::string &name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || !MasterReport) return false;
    const std::string objectName = name.substr(0, dot);
    const bool pageName = objectName.size() > 4 && rtl::UpperCase(objectName.substr(0, 4)) == "PAGE" &&
                          std::isdigit(static_cast<unsigned char>(objectName[4]));
    if (!pageName && !MasterReport->FindObject(objectName)) return false;
    return NamesObjectProperty(name);
}

// A name that stands for nothing else is an expression itself ("[Price * 2]" asks for the
// name "Price * 2"); the name met again while it is being evaluated is undefined.
void EvaluateOwnExpression(const std::string &name, rtl::Variant &value) {
    if (name != EvaluatingName) {
        EvaluatingNameScope scope(name);
        value = Evaluate(name);
    } else if (!AggregateScanMode) {
        throw EParserError("Undefined symbol \"" + name + "\"");
    }
}

// A name no list or keyword answers: a property of the object being written or a script
// constant, looked up afresh every time, or else an expression of its own.
void GetPropertyOrExpressionValue(TvlReport &report, const std::string &name, rtl::Variant &value) {
    value = rtl::Variant();
    report.GetSpecialValue(name, value);
    if (!value.IsEmpty()) return;
    EvaluateOwnExpression(name, value);
}

void FetchBoundValue(TvlReport &report, const std::string &name, NameKind kind, rtl::Variant &value) {
    switch (kind) {
        case NameKind::Dictionary:
            // Asked again for what it does on the way: a variable whose text has come to be a
            // field reference is bound to that field.
            report.Dictionary().IsVariable(name);
            value = report.Dictionary().GetValue(name);
            return;
        case NameKind::Value:
            value = CurrentValue;
            return;
        case NameKind::PageNumber:
            value = PageCounter + 1;
            return;
        case NameKind::Date:
            value = rtl::Variant::FromDate(ReportDate);
            return;
        case NameKind::Time:
            value = rtl::Variant::FromDate(ReportTime);
            return;
        case NameKind::PageRun:
            GetPageRunValue(name, value);
            return;
        case NameKind::TotalPages:
            value = TotalPages;
            return;
        case NameKind::ReportInfo:
            ReportInfoValue(report.ReportInfo, name, value);
            return;
        case NameKind::CalcWidth:
            value = CalcWidthOfCurrentView();
            return;
        case NameKind::GlobalVariable:
            value = GlobalVariables->GetValue(name);
            return;
        case NameKind::Special:
            value = rtl::Variant();
            report.GetSpecialValue(name, value);
            return;
        case NameKind::Expression:
            value = rtl::Variant();
            EvaluateOwnExpression(name, value);
            return;
        case NameKind::Unbound:
            GetPropertyOrExpressionValue(report, name, value);
            return;
    }
}

NameKind BindName(TvlReport &report, const std::string &name) {
    NameKind kind = NameKind::Unbound;
    rtl::Variant unused;
    if (report.Dictionary().IsVariable(name)) return NameKind::Dictionary;
    if (IsRunKeyword(name, kind)) return kind;
    if (ReportInfoValue(report.ReportInfo, name, unused)) return NameKind::ReportInfo;
    if (name == "CALCWIDTH") return NameKind::CalcWidth;
    if (GlobalVariables && GlobalVariables->IndexOfName(name) >= 0) return NameKind::GlobalVariable;
    if (IsSpecialKeyword(name)) return NameKind::Special;
    if (NamesObjectProperty(name)) return NameKind::Unbound;
    if (ScriptConstants && ScriptConstants->IndexOfName(name) >= 0) return NameKind::Unbound;
    return NameKind::Expression;
}

}  // namespace

void TvlReport::GetVariableValue(const std::string &name, rtl::Variant &value) {
    if (OnGetValue) {
        value = rtl::Variant();
        OnGetValue(name, value);
        if (!value.IsEmpty()) return;
    }
    value = 0;

    NameBinding now;
    now.version = rtl::NameTableVersion();
    now.report = this;
    now.dataSet = BandDataSet();
    now.globals = GlobalVariables;
    now.constants = ScriptConstants;
    auto &bound = BoundNames();
    auto found = bound.find(name);
    NameKind kind = NameKind::Unbound;
    if (found != bound.end()) {
        const NameBinding &kept = found->second;
        const bool holds = kept.version == now.version && kept.report == now.report &&
                           kept.dataSet == now.dataSet && kept.globals == now.globals &&
                           kept.constants == now.constants &&
                           (kept.kind != NameKind::Expression || kept.view == CurrentView);
        if (holds) kind = kept.kind;
    }
    if (kind == NameKind::Unbound) {
        kind = BindName(*this, name);
        if (kind != NameKind::Unbound) {
            // Finding the kind may itself change the name table (the dictionary keeps a field it
            // found): the kind holds from there on.
            now.version = rtl::NameTableVersion();
            now.kind = kind;
            now.view = CurrentView;
            if (bound.size() >= kMaxBoundNames) bound.clear();
            bound.insert_or_assign(name, now);
        }
    } else if (kind == NameKind::Expression && NamesReportObjectProperty(name)) {
        // An object may have been given the name before the dot since ("Memo1.Left").
        kind = NameKind::Unbound;
    }
    FetchBoundValue(*this, name, kind, value);
}

void TvlReport::GetSpecialValue(const std::string &name, rtl::Variant &value) {
    if (name == "CURY" || name == "FREESPACE" || name == "PAGEHEIGHT") {
        GetPageRunValue(name, value);
        return;
    }
    if (name == "PAGEWIDTH") {
        value = CurrentPage ? CurrentPage->PrintRight() : 0;
        return;
    }
    if (name == "FINALPASS") {
        const TvlReport *report = RunReport();
        value = report ? report->IsFinalPass : true;
        return;
    }
    std::string property;
    if (TvlObject *object = ResolveObjectProp(name, property); object && object->FindProp(property)) {
        value = object->GetProperty(property);
        return;
    }
    if (ScriptConstants && ScriptConstants->IndexOfName(name) >= 0) value = ScriptConstants->GetValue(name);
}

void TvlReport::CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                             const rtl::Variant &p3, rtl::Variant &value) {
    value = "0";
    for (int i = 0; i < FunctionLibraries.Count(); ++i)
        if (FunctionLibraries[i] && FunctionLibraries[i]->TryCall(name, p1, p2, p3, value)) return;
    CallInternalProc(name, p1, p2, p3, value);
    if (OnUserFunction) OnUserFunction(name, p1, p2, p3, value);
}

void TvlReport::CallInternalProc(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                 const rtl::Variant &p3, rtl::Variant &value) {
    const std::string arg1 = rtl::VarToStr(p1);
    if (name == "STOPREPORT") {
        (MasterReport ? MasterReport : this)->StopRequested = true;
    } else if (name == "NEWPAGE") {
        RequestNewPage();
    } else if (name == "NEWCOLUMN") {
        RequestNewColumn();
    } else if (name == "SHOWBAND") {
        // Once the run is stopped (by an error among them) nested calls print nothing more,
        // so a script that shows bands repeatedly unwinds at once.
        if (RunStopRequested()) return;
        const std::string band = rtl::Trim(arg1);
        ShowBandNesting nesting(band);
        ShowBandNamed(band);
    } else if (name == "INC" || name == "DEC") {
        const std::string variable = rtl::Trim(arg1);
        rtl::Variant current;
        if (GlobalParser && GlobalParser->OnGetValue) GlobalParser->OnGetValue(variable, current);
        const rtl::Variant changed = name == "INC" ? current + rtl::Variant(1) : current - rtl::Variant(1);
        if (GlobalInterpreter) GlobalInterpreter->SetVariable(variable, changed);
    } else if (name == "SETARRAY" || name == "GETARRAY") {
        const std::string array = rtl::Trim(arg1);
        const bool setting = name == "SETARRAY";
        const rtl::Variant index = Evaluate(rtl::VarToStr(p2));
        if (array.find('.') == std::string::npos) {
            const std::string entry = "Arr_" + array + "_" + ArrayKey(index);
            if (!GlobalVariables) return;
            if (setting)
                GlobalVariables->SetValue(entry, Evaluate(rtl::VarToStr(p3)));
            else
                value = GlobalVariables->IndexOfName(entry) >= 0 ? GlobalVariables->GetValue(entry)
                                                                 : rtl::Variant::MakeNull();
            return;
        }
        std::string property;
        TvlObject *object = ResolveObjectProp(array, property);
        if (!object) return;
        if (setting)
            object->CallMethod("SETINDEXPROPERTY", rtl::UpperCase(property), index,
                               Evaluate(rtl::VarToStr(p3)));
        else
            value = object->CallMethod("GETINDEXPROPERTY", rtl::UpperCase(property), index,
                                       rtl::Variant::MakeNull());
    } else {
        std::string method;
        if (TvlObject *object = ResolveObjectProp(name, method)) {
            rtl::Variant result = object->CallMethod(method, p1, p2, p3);
            // A method nobody knows leaves the value of an unhandled call.
            if (!result.IsNull()) value = result;
        }
    }
}

std::string TvlReport::GetMemoValue(const std::string &expression) {
    EvaluatingName.clear();
    int32_t formatWord = CurrentView ? CurrentView->FormatWord : 0;
    std::string formatText = CurrentView ? CurrentView->FormatText : std::string();
    const std::string text = SplitFormatSuffix(expression, formatWord, formatText);
    CurrentValue = 0;
    GetVariableValue(text, CurrentValue);
    if (CurrentView && (CurrentView->Flags & flHideZeros) && CurrentView->TypeCode == otText &&
        !CurrentValue.IsString()) {
        try {
            if (CurrentValue == rtl::Variant(0)) CurrentValue = std::string();
        } catch (const std::exception &) {
            // A value that cannot be compared with 0 is shown as it is.
        }
    }
    if (AggregateScanMode) return std::string();
    return FormatValue(CurrentValue, formatWord, formatText);
}

void TvlReport::FireBeforePrint(rtl::TStringList &lines, TvlView &view) {
    if (view.DataSet && !view.DataField.empty()) {
        rtl::TField *field = view.DataSet->FindField(view.DataField);
        if (field && IsBlobField(field)) view.GetBlob(field);
    }
    if (OnBeforePrint) OnBeforePrint(lines, &view);
}

void ShowCalcError(const std::exception &error) {
    RequestRunStop();
    // A read stopped by the run's stop (Cancel, a script that stops the report, an earlier
    // error) is that stop and no error: the pages formed so far stay.
    if (IsReadStop(error)) return;
    ErrorFlag = true;
    ErrorMessage = LoadResourceText(kCalcErrorTextId);
    std::string objectPart;
    if (CurrentView) {
        for (const std::string &line : CurrentView->Memo) ErrorMessage += "\r" + line;
        objectPart = LoadResourceText(kObjectTextId) + " " + CurrentView->Name + "\r";
    }
    const std::string reportName = MasterReport ? MasterReport->Name() : std::string();
    ErrorMessage += "\r\r" + LoadResourceText(kReportTextId) + " " + reportName + "\r" + objectPart + "\r" +
                    ReadErrorText(error);
}

void StepWhileErrorPending(const std::function<void()> &step) noexcept {
    try {
        step();
    } catch (const std::exception &error) {
        try {
            ShowErrorBox(error.what());
        } catch (...) {
            // A message box that fails has nowhere left to report to.
        }
    } catch (...) {
        // An error of no known kind has no text to show, and the run's own error is on its way.
    }
}

}  // namespace vl
