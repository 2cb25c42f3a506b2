#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/data/dataset.h"
#include "engine/designer_interface.h"
#include "engine/dictionary/data_dictionary.h"
#include "platform/component.h"
#include "platform/data/mem_dataset.h"
#include "tests/designer/support/designer_fixture.h"

// The designer's dialogs over a report whose dictionary sees a form with the dataset
// Customers (Name, City), the band data sources Lines and Orders, and the variables Total sum
// and TotalSum in the category Totals; a designer that counts the changes it is told of; and
// the dialog seam answered by a queue of steps, one per dialog shown, nested ones included.
namespace vl_test {

class RecordingDesigner : public vl::TvlReportDesigner {
public:
    RecordingDesigner() : vl::TvlReportDesigner(true) {}
    bool GetModified() override { return modified; }
    void SetModified(bool value) override { modified = value; }
    void BeforeChange() override { ++beforeChanges; }
    void AfterChange() override { ++afterChanges; }
    void RepaintPage() override {}
    void SelectByName(const std::string &) override {}
    std::string PickDBField() override { return {}; }
    std::string PickExpression() override { return pickedExpression; }
    int ShowModal() override { return vl::mrCancel; }
    vl::TvlPage *CurPage() const override { return page; }

    vl::TvlPage *page = nullptr;
    bool modified = false;
    int beforeChanges = 0;
    int afterChanges = 0;
    std::string pickedExpression;
};

class DialogsFixture : public DesignerFixture {
protected:
    using Step = std::function<int(QDialog &)>;

    DialogsFixture() {
        form_.SetName("DataForm1");
        rtl::Screen().RegisterForm(&form_);
        auto *customers = new rtl::TMemDataSet(&form_);
        customers->SetName("Customers");
        customers->AddField("Name", rtl::TFieldType::ftString);
        customers->AddField("City", rtl::TFieldType::ftString);
        (new vl::TvlUserDataset(&form_))->SetName("Lines");
        (new vl::TvlUserDataset(&form_))->SetName("Orders");
        vl::TvlReport &report = MakeReport();
        vl::TvlDataDictionary &dictionary = report.Dictionary();
        dictionary.OnGetHome = [this] { return &form_; };
        dictionary.VariableList.SetValue(" Totals", "");
        dictionary.VariableList.SetValue("Total sum", "1");
        dictionary.VariableList.SetValue("TotalSum", "2");
        designer.page = report.Pages().Page(0);
        vl::ActiveDesigner = &designer;
        runModal = [this](QDialog &dialog) {
            ++shownDialogs;
            if (steps.empty()) return vl::mrCancel;
            Step step = std::move(steps.front());
            steps.erase(steps.begin());
            return step(dialog);
        };
    }

    ~DialogsFixture() override {
        EXPECT_TRUE(steps.empty()) << steps.size() << " dialog(s) expected but never shown";
        vl::ActiveDesigner = nullptr;
        rtl::Screen().Forget(&form_);
    }

    // The next dialog shown is handed to `fill` as T and answered with `result`.
    template <typename T>
    void Then(std::function<void(T &)> fill, int result = vl::mrOk) {
        steps.push_back([fill, result](QDialog &dialog) {
            auto *form = dynamic_cast<T *>(&dialog);
            EXPECT_NE(form, nullptr) << "another dialog came: " << typeid(dialog).name();
            if (form == nullptr) return vl::mrCancel;
            fill(*form);
            return result;
        });
    }

    rtl::TComponent form_;
    RecordingDesigner designer;
    std::vector<Step> steps;
    int shownDialogs = 0;
};

}  // namespace vl_test
