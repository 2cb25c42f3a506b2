#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/object.h"
#include "engine/parser/parser.h"
#include "engine/script/report_binding.h"
#include "engine/variables.h"
#include "platform/strings.h"

// A stand-in for the report a script runs in: it answers names and functions through a
// parser installed as GlobalParser (as the report does before it prepares), keeps the
// global variables in a list installed as GlobalVariables, and implements the binding with
// a log of what the interpreter asked of it. The previous globals come back on destruction.
class FakeScriptObject : public vl::TvlObject {
public:
    void FillPropList() override { AddProperty("Visible", vl::pfBoolean); }
    void SetProperty(const std::string &name, const rtl::Variant &value) override {
        set.push_back(name + "=" + rtl::VarToStr(value));
    }
    std::vector<std::string> set;
};

class FakeScriptReport : public vl::TvlScriptBinding {
public:
    FakeScriptReport() : savedParser_(vl::GlobalParser), savedVariables_(vl::GlobalVariables) {
        globals.SetSorted(true);
        vl::GlobalParser = &parser;
        vl::GlobalVariables = &globals;
        parser.OnGetValue = [this](const std::string &name, rtl::Variant &value) {
            if (globals.IndexOfName(name) >= 0) {
                value = globals.GetValue(name);
            } else if (dictionary.IndexOfName(name) >= 0) {
                value = dictionary.GetValue(name);
            }
        };
        parser.FunctionCallback = [this](const std::string &name, const rtl::Variant &p1,
                                         const rtl::Variant &p2, const rtl::Variant &p3,
                                         rtl::Variant &value) {
            CallFunction(name, p1.AsString(), p2.AsString(), p3.AsString(), value);
        };
        memo1.FillPropList();
    }
    ~FakeScriptReport() override {
        vl::GlobalParser = savedParser_;
        vl::GlobalVariables = savedVariables_;
    }
    FakeScriptReport(const FakeScriptReport &) = delete;
    FakeScriptReport &operator=(const FakeScriptReport &) = delete;

    bool IsDictionaryVariable(const std::string &name) override { return dictionary.IndexOfName(name) >= 0; }
    void SetDictionaryVariable(const std::string &name, const rtl::Variant &value) override {
        dictionary.SetValue(name, value);
    }
    bool CurrentPageIsDialog() override { return dialogPage; }
    void SetModalResult(int result) override { log.push_back("modal " + std::to_string(result)); }
    bool BandHasPendingBreaks() override { return pendingBreaks; }
    void KeepCurYAfterBreaks() override { log.push_back("keep y"); }
    void SetCurYLayoutUnits(int y) override { log.push_back("cury " + std::to_string(y)); }
    void ShowProgressText(const std::string &text) override { log.push_back("progress " + text); }
    vl::TvlObject *ResolveObjectProp(const std::string &name, std::string &property) override {
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos || !rtl::SameText(name.substr(0, dot), "Memo1")) return nullptr;
        property = name.substr(dot + 1);
        return &memo1;
    }
    bool StopRequested() override {
        ++stopPolls;
        return stopPolls >= stopAtPoll;
    }

    vl::TvlParser parser;
    vl::TvlVariables globals;
    vl::TvlVariables dictionary;
    FakeScriptObject memo1;
    std::vector<std::string> log;
    std::map<std::string, std::map<int, rtl::Variant>> arrays;
    bool dialogPage = false;
    bool pendingBreaks = false;
    int stopPolls = 0;
    int stopAtPoll = 1 << 30;
    int ticks = 0;

private:
    // NEWPAGE requests a break, as a band script's call does; TICK counts; FAIL raises;
    // SETARRAY and GETARRAY keep arrays the way the report's function handler does.
    void CallFunction(const std::string &name, const std::string &p1, const std::string &p2,
                      const std::string &p3, rtl::Variant &value) {
        if (name == "NEWPAGE") {
            pendingBreaks = true;
            log.push_back("newpage");
        } else if (name == "TICK") {
            ++ticks;
        } else if (name == "FAIL") {
            throw rtl::Exception("failed " + p1);
        } else if (name == "SETARRAY") {
            arrays[rtl::Trim(p1)][rtl::VarToInt(parser.Evaluate(p2))] = parser.Evaluate(p3);
        } else if (name == "GETARRAY") {
            value = arrays[rtl::Trim(p1)][rtl::VarToInt(parser.Evaluate(p2))];
        } else {
            log.push_back("call " + name + "(" + p1 + ")");
        }
    }

    vl::TvlParser *savedParser_;
    vl::TvlVariables *savedVariables_;
};
