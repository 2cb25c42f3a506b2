/*
 * Prepares a report whose pages tests build in code and records what each prepared page holds. The
 * constructor links the band engine, creates the report and makes it the current and master
 * report. It also routes parser value lookups and function calls to this fixture, and turns
 * calculation errors into entries of errors_ that also stop the run. Tests register value columns
 * with AddField or AddComputedField, call Run, and read the result through Dump or PageTexts. The
 * parser callbacks capture this, so they serve only while the fixture lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/dataset.h"
#include "engine/engine_startup.h"
#include "engine/functions/function_hosts.h"
#include "engine/functions/function_library.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/memo/text_wrap.h"
#include "engine/objects/band_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/parser/parser.h"
#include "engine/prepare/band.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/report_pass.h"
#include "engine/prepare/run_access.h"
#include "engine/prepare/run_state.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/registration.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/script/report_interpreter.h"
#include "engine/utils.h"
#include "engine/view/view_links.h"
#include "platform/strings.h"
#include "tests/engine/support/engine_fixture.h"

// A report run without the report's own preparation: the engine fixture's report whose pages are built in
// code, values read from tables of the test, and a dumper that lists what every prepared page holds.
namespace vl_test {

// One object of a prepared page.
struct DumpedObject {
    int page;  // 1-based
    std::string name;
    int x, y, width, height;
    std::string text;  // evaluated lines joined by "|"
};

class PrepareFixture : public EngineFixture {
protected:
    // The engine is linked before the report is created. Every hook set below reaches back into
    // this fixture.
    PrepareFixture() {
        vl::LinkBandEngine();
        CreateReport();
        vl::MasterReport = vl::CurrentReport = report_;
        vl::DocumentMode = vl::dmPrinting;
        vl::FirstPassMode = false;
        vl::GlobalParser->OnGetValue = [this](const std::string &name, rtl::Variant &value) {
            GetValue(name, value);
        };
        vl::GlobalParser->FunctionCallback =
            [this](const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                   const rtl::Variant &p3, rtl::Variant &value) { CallFunction(name, p1, p2, p3, value); };
        // Memo text is evaluated through GlobalParser, which in turn asks GetValue and
        // CallFunction for names.
        vl::ViewLinks.GetMemoValue = [](const std::string &expression) {
            return rtl::VarToStr(vl::GlobalParser->Evaluate(expression));
        };
        // Views without script lines skip the interpreter.
        vl::ViewLinks.RunScript = [](vl::TvlView &view) {
            if (view.ScriptLines.Count() > 0) vl::GlobalInterpreter->RunScript(view.ScriptLines);
        };
        // Records the message and requests a stop rather than rethrowing, so a run ends after its
        // first calculation error.
        vl::PageLinks.ShowCalcError = [this](const std::exception &error) {
            errors_.push_back(error.what());
            report_->StopRequested = true;
        };
    }

    // Releases the prepared pages of report_ when each test ends.
    ~PrepareFixture() override { vl::DoneReportPages(*report_); }

    // A column of values for "[name]", read at the record of the band's data source.
    void AddField(const std::string &name, int dataBandType, std::vector<rtl::Variant> values) {
        // Names are upper-cased so lookups ignore case. A second column with the same name
        // replaces the first.
        fields_[rtl::UpperCase(name)] = {dataBandType, std::move(values)};
    }

    // A value computed when "[name]" is read.
    void AddComputedField(const std::string &name, std::function<rtl::Variant()> compute) {
        computed_[rtl::UpperCase(name)] = std::move(compute);
    }

    // The record number (0-based) of the data source of a band type on the current page.
    static int RecordOf(int bandType) {
        // Without a current page, a band of that type or a data source, the record counts as 0.
        vl::TvlBand *band = vl::CurrentPage ? vl::CurrentPage->Bands[bandType] : nullptr;
        return band && band->DataSource ? band->DataSource->RecNo() : 0;
    }

    // One preparation pass over the report pages.
    void Run() {
        report_->EMFPages().Clear();
        report_->StopRequested = false;
        vl::PageCounter = 0;
        vl::AppendToPrevPage = false;
        vl::HookViews.clear();
        vl::InitReportPages(*report_, false);
        vl::FormReportPages(*report_);
    }

    std::vector<DumpedObject> Dump() const {
        std::vector<DumpedObject> objects;
        // Page indexes from ForEachPreparedObject are 0-based and become 1-based here.
        ForEachPreparedObject([&](int page, const vl::TvlView &view, const std::string &text) {
            objects.push_back({page + 1, view.Name, view.Left, view.Top, view.Width, view.Height, text});
        });
        return objects;
    }

    // Per prepared page: "text@y" (or "text@x,y") of every object, in writing order.
    std::vector<std::string> PageTexts(bool withX = false) const {
        // One string per prepared page, so a page that holds no object stays "". Example: x 20 and
        // y 40 give "Row 1@20,40" with withX, else "Row 1@40".
        std::vector<std::string> pages(static_cast<std::size_t>(report_->EMFPages().Count()));
        for (const DumpedObject &object : Dump()) {
            std::string &line = pages[static_cast<std::size_t>(object.page - 1)];
            line += (line.empty() ? "" : ", ") + object.text + "@";
            if (withX) line += std::to_string(object.x) + ",";
            line += std::to_string(object.y);
        }
        return pages;
    }

    std::vector<std::string> errors_;
    // Only reads that reach an AddField column are counted.
    int fieldReads_ = 0;  // values read from the AddField columns
    // Procedures the test's scripts may call besides the libraries' functions.
    std::map<std::string, std::function<void()>> procedures_;

private:
    struct Field {
        int dataBandType;
        std::vector<rtl::Variant> values;
    };

    // Lookups go in order: page-run values, PAGE#, global variables, computed fields, AddField
    // columns, then dataset field references. A name found earlier hides later sources.
    void GetValue(const std::string &name, rtl::Variant &value) {
        if (vl::GetPageRunValue(name, value)) return;
        if (name == "PAGE#") {
            // PageCounter counts from 0, so the first page reads PAGE# 1.
            value = vl::PageCounter + 1;
            return;
        }
        if (vl::GlobalVariables->IndexOfName(name) >= 0) {
            value = vl::GlobalVariables->GetValue(name);
            return;
        }
        if (auto computed = computed_.find(rtl::UpperCase(name)); computed != computed_.end()) {
            value = computed->second();
            return;
        }
        auto field = fields_.find(rtl::UpperCase(name));
        if (field == fields_.end()) {
            // "Table1.Name": a field of a dataset of the report's home.
            value = rtl::Variant();
            rtl::TDataSet *dataSet = nullptr;
            std::string fieldName;
            vl::ResolveFieldReference(&home_, name, dataSet, fieldName);
            if (dataSet && !fieldName.empty()) vl::FieldValue(*dataSet->FindField(fieldName), value);
            return;
        }
        ++fieldReads_;
        vl::TvlBand *band = vl::CurrentPage ? vl::CurrentPage->Bands[field->second.dataBandType] : nullptr;
        const int record = band && band->DataSource ? band->DataSource->RecNo() : 0;
        const auto &values = field->second.values;
        // A record outside the column gives a null value; an empty column, as in
        // TotalsOverNoRecords, gives null for every record.
        value = record >= 0 && record < static_cast<int>(values.size())
                    ? values[static_cast<std::size_t>(record)]
                    : rtl::Variant();
    }

    void CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                      const rtl::Variant &p3, rtl::Variant &value) {
        // Library functions come first, so a library function named NEWPAGE, NEWCOLUMN or SHOWBAND
        // would win. Unknown names leave value untouched.
        for (int i = 0; i < vl::FunctionLibraries.Count(); ++i)
            if (vl::FunctionLibraries[i]->TryCall(name, p1, p2, p3, value)) return;
        if (name == "NEWPAGE")
            vl::RequestNewPage();
        else if (name == "NEWCOLUMN")
            vl::RequestNewColumn();
        else if (name == "SHOWBAND")
            vl::ShowBandNamed(rtl::Trim(rtl::VarToStr(p1)));
        else if (auto procedure = procedures_.find(name); procedure != procedures_.end())
            procedure->second();
    }

    std::map<std::string, Field> fields_;
    std::map<std::string, std::function<rtl::Variant()>> computed_;
};

}  // namespace vl_test
