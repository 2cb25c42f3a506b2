/*
 * Wires a parser to two lookup maps and a log, so tests can check both results and the order of
 * callback calls. Each callback first adds its entry, then looks the name up in values or results.
 * A name not found leaves the value as the parser passed it. If that value was not Null, an extra
 * "not preset to Null" entry appears, so every log also checks that preset.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/parser/parser.h"
#include "platform/variant.h"

// A parser wired to a table of values and a log of every callback call, as
// "value <name>" and "call <NAME>(<p1>|<p2>|<p3>)".
class LoggingParser {
public:
    LoggingParser() {
        parser.OnGetValue = [this](const std::string &name, rtl::Variant &value) {
            log.push_back("value " + name);
            if (!value.IsNull()) log.push_back("not preset to Null");
            const auto found = values.find(name);
            if (found != values.end()) value = found->second;
        };
        parser.FunctionCallback = [this](const std::string &name, const rtl::Variant &p1,
                                         const rtl::Variant &p2, const rtl::Variant &p3,
                                         rtl::Variant &value) {
            log.push_back("call " + name + "(" + p1.AsString() + "|" + p2.AsString() + "|" + p3.AsString() +
                          ")");
            if (!value.IsNull()) log.push_back("not preset to Null");
            const auto found = results.find(name);
            if (found != results.end()) value = found->second;
        };
    }

    vl::TvlParser parser;
    std::map<std::string, rtl::Variant> values;
    std::map<std::string, rtl::Variant> results;
    std::vector<std::string> log;
};
