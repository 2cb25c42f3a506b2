#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/engine_texts.h"
#include "engine/functions/function_library.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "platform/format_settings.h"
#include "platform/strings.h"
#include "platform/variant.h"

// The standard libraries registered and a parser installed as GlobalParser, whose function
// callback hands calls on as the report does: the value starts as the text "0" and each
// library is offered the call in turn. Names and bracket groups resolve from `values` by
// their upper-case text; dates read day first.
class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedParser_ = vl::GlobalParser;
        savedSettings_ = rtl::DefaultFormatSettings();
        rtl::FormatSettings &fs = rtl::DefaultFormatSettings();
        fs.ShortDateFormat = "dd.mm.yyyy";
        fs.DateSeparator = '.';
        vl::LoadEngineTexts();
        parser.OnGetValue = [this](const std::string &name, rtl::Variant &value) {
            const auto found = values.find(rtl::UpperCase(name));
            if (found != values.end()) value = found->second;
        };
        parser.FunctionCallback = [](const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                     const rtl::Variant &p3, rtl::Variant &value) {
            value = rtl::Variant("0");
            vl::CallLibraryFunction(name, p1, p2, p3, value);
        };
        vl::GlobalParser = &parser;
        vl::RegisterStandardLibraries();
    }

    void TearDown() override {
        vl::UnregisterStandardLibraries();
        vl::GlobalParser = savedParser_;
        rtl::DefaultFormatSettings() = savedSettings_;
    }

    std::string Print(const std::string &expression) { return rtl::VarToStr(parser.Evaluate(expression)); }

    vl::TvlParser parser;
    std::map<std::string, rtl::Variant> values{
        {"MB_OK", 0}, {"MB_OKCANCEL", 1}, {"MB_YESNO", 4}, {"MB_ICONQUESTION", 32}, {"MB_ICONWARNING", 48}};

private:
    vl::TvlParser *savedParser_ = nullptr;
    rtl::FormatSettings savedSettings_;
};
