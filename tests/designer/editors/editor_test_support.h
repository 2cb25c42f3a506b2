/*
 * FakeDesigner makes itself the active designer for its lifetime and puts back the previous one
 * when destroyed, so nested instances must be destroyed in reverse order. The modified flag lives
 * in a plain field. BeforeChange, AfterChange and PickDBField calls are counted, the preset field
 * and expression strings are returned, and ShowModal answers mrOk without showing anything.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/designer_interface.h"

// A designer that answers the text editors' questions and counts the changes it is told of.
namespace vl_test {

class FakeDesigner : public vl::TvlReportDesigner {
public:
    FakeDesigner() : TvlReportDesigner(true), previous_(vl::ActiveDesigner) { vl::ActiveDesigner = this; }
    ~FakeDesigner() override { vl::ActiveDesigner = previous_; }

    bool GetModified() override { return modified; }
    void SetModified(bool value) override { modified = value; }
    void BeforeChange() override { ++beforeChanges; }
    void AfterChange() override { ++afterChanges; }
    void RepaintPage() override {}
    void SelectByName(const std::string &) override {}
    std::string PickDBField() override {
        ++fieldPicks;
        return field;
    }
    std::string PickExpression() override { return expression; }
    int ShowModal() override { return vl::mrOk; }

    std::string field;
    std::string expression;
    int fieldPicks = 0;
    int beforeChanges = 0;
    int afterChanges = 0;
    bool modified = false;

private:
    vl::TvlReportDesigner *previous_ = nullptr;
};

}  // namespace vl_test
