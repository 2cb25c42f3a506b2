#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/data/db_rel.h"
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
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/script/report_interpreter.h"
#include "engine/variables.h"
#include "platform/data/dataset.h"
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

void TvlReport::GetVariableValue(const std::string &name, rtl::Variant &value) {
    value = rtl::Variant();
    if (OnGetValue) OnGetValue(name, value);
    if (!value.IsEmpty()) return;
    value = 0;
    if (dictionary_->IsVariable(name)) {
        value = dictionary_->GetValue(name);
    } else if (name == "VALUE") {
        value = CurrentValue;
    } else if (name == "PAGE#") {
        value = PageCounter + 1;
    } else if (name == "DATE") {
        value = rtl::Variant::FromDate(ReportDate);
    } else if (name == "TIME") {
        value = rtl::Variant::FromDate(ReportTime);
    } else if (name == "LINE#" || name == "LINETHROUGH#" || name == "COLUMN#" || name == "CURRENT#") {
        GetPageRunValue(name, value);
    } else if (name == "TOTALPAGES") {
        value = TotalPages;
    } else if (ReportInfoValue(ReportInfo, name, value)) {
    } else if (name == "CALCWIDTH") {
        value = CalcWidthOfCurrentView();
    } else if (GlobalVariables && GlobalVariables->IndexOfName(name) >= 0) {
        value = GlobalVariables->GetValue(name);
    } else {
        value = rtl::Variant();
        GetSpecialValue(name, value);
        if (!value.IsEmpty()) return;
        if (name != EvaluatingName) {
            EvaluatingNameScope scope(name);
            value = Evaluate(name);
        } else if (!AggregateScanMode) {
            throw EParserError("Undefined symbol \"" + name + "\"");
        }
    }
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
    ErrorFlag = true;
    ErrorMessage = LoadResourceText(kCalcErrorTextId);
    std::string objectPart;
    if (CurrentView) {
        for (const std::string &line : CurrentView->Memo) ErrorMessage += "\r" + line;
        objectPart = LoadResourceText(kObjectTextId) + " " + CurrentView->Name + "\r";
    }
    const std::string reportName = MasterReport ? MasterReport->Name() : std::string();
    ErrorMessage +=
        "\r\r" + LoadResourceText(kReportTextId) + " " + reportName + "\r" + objectPart + "\r" + error.what();
    if (TvlReport *report = RunReport()) report->StopRequested = true;
    if (MasterReport) MasterReport->StopRequested = true;
}

}  // namespace vl
