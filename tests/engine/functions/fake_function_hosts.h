#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/functions/function_hosts.h"
#include "engine/report/message_box.h"
#include "platform/variant.h"

// Stand-ins for the report's bands and the preview's dialogs, for tests of anything that
// calls the function libraries.

// A band keeping its totals in a map.
class FakeBand : public vl::TvlAggregateBand {
public:
    FakeBand(std::string name, int type, bool hasCross = false)
        : name_(std::move(name)), type_(type), hasCross_(hasCross) {}
    std::string Name() const override { return name_; }
    int BandType() const override { return type_; }
    bool HasCross() const override { return hasCross_; }
    vl::TvlAggregateBand *AggregateLink() const override { return link; }
    void SetAggregateLink(vl::TvlAggregateBand *dataBand) override { link = dataBand; }
    void SetAggregateValue(const std::string &key, const rtl::Variant &value) override {
        totals[key] = value;
    }
    rtl::Variant GetAggregateValue(const std::string &key) const override {
        const auto found = totals.find(key);
        return found == totals.end() ? rtl::Variant::MakeNull() : found->second;
    }

    vl::TvlAggregateBand *link = nullptr;
    std::map<std::string, rtl::Variant> totals;

private:
    std::string name_;
    int type_;
    bool hasCross_;
};

// A report whose scan state, bands, column and field home the test sets.
class FakeReport : public vl::TvlFunctionReport {
public:
    bool AggregateScanMode() const override { return scanMode; }
    vl::TvlAggregateBand *AggregateBand() const override { return dataBand; }
    vl::TvlAggregateBand *CurrentBand() const override { return currentBand; }
    int CurrentColumnPosition() const override { return column; }
    const rtl::TComponent *FieldHome() const override { return home; }
    rtl::TDataSet *DefaultFieldDataSet() const override { return defaultDataSet; }

    bool scanMode = true;
    vl::TvlAggregateBand *dataBand = nullptr;
    vl::TvlAggregateBand *currentBand = nullptr;
    int column = 1;
    const rtl::TComponent *home = nullptr;
    rtl::TDataSet *defaultDataSet = nullptr;
};

// Input dialogs that log what they are asked and answer as set.
class RecordingDialogs : public vl::TvlFunctionDialogs {
public:
    std::string InputBox(const std::string &caption, const std::string &prompt,
                         const std::string &initialText) override {
        log += "input [" + caption + "] [" + prompt + "] [" + initialText + "];";
        return answer;
    }
    std::string answer = "typed";
    std::string log;
};

// A message box that logs what it shows and answers with `pressed`.
class RecordingMessageBox : public vl::TvlMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t flags) override {
        log += "box [" + text + "] [" + caption + "] " + std::to_string(flags) + ";";
        return pressed;
    }
    int pressed = vl::idNo;
    std::string log;
};
