/*
 * Tests the owner tree of TComponent: an owner frees its children when deleted, finds them by name
 * without regard to case, and refuses names that are not identifiers or that clash inside it.
 * Referrer shows the free-notification handshake: it registers with the component it points at,
 * and when that component is freed it receives Notification with Remove and clears its pointer,
 * even across owners. The Screen registry and the ComponentAs cast are checked too.
 */
#include "platform/component.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

// Holds a reference to a component of another owner and drops it when that one goes.
class Referrer : public TComponent {
public:
    using TComponent::TComponent;
    // The old target is unregistered before the new one is registered, so a replaced target can no
    // longer notify this object; nullptr just drops the link.
    void SetTarget(TComponent *target) {
        if (target_) target_->RemoveFreeNotification(this);
        target_ = target;
        if (target_) target_->FreeNotification(this);
    }
    TComponent *Target() const { return target_; }

protected:
    // The base handler runs first; only a Remove about the current target clears it, so
    // notifications about other components leave target_ alone.
    void Notification(TComponent *component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == TOperation::Remove && component == target_) target_ = nullptr;
    }

private:
    TComponent *target_ = nullptr;
};

TEST(ComponentTest, OwnerFreesChildrenAndFindsThemWithoutRegardToCase) {
    auto *form = new TComponent;
    auto *table = new TComponent(form);
    table->SetName("Table1");
    auto *query = new TComponent(form);
    query->SetName("Query1");
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->FindComponent("TABLE1"), table);
    EXPECT_EQ(form->FindComponent("query1"), query);
    EXPECT_EQ(form->FindComponent("Table2"), nullptr);
    EXPECT_EQ(form->FindComponent(""), nullptr);
    // Deleting a child takes it out of its owner's list: the count goes from 2 to 1, so index 1 is
    // now out of range.
    delete query;
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_THROW(form->Components(1), EListError);
    delete form;  // frees table; a leak checker would see anything left
}

TEST(ComponentTest, NamesMustBeIdentifiersAndUniqueInTheOwner) {
    TComponent form;
    auto *a = new TComponent(&form);
    a->SetName("Table1");
    auto *b = new TComponent(&form);
    EXPECT_THROW(b->SetName("table1"), EComponentError);
    EXPECT_THROW(b->SetName("1Table"), EComponentError);
    EXPECT_THROW(b->SetName("Table 2"), EComponentError);
    b->SetName("Table2");
    a->SetName("TABLE1");  // renaming itself with another case is no clash
    EXPECT_EQ(a->Name(), "TABLE1");
    TComponent other;
    auto *c = new TComponent(&other);
    c->SetName("table2");
    // The clash is "table2" against "Table2", which compare equal without case; the refused insert
    // leaves c with its old owner.
    EXPECT_THROW(form.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &other);
}

TEST(ComponentTest, FreeNotificationClearsReferencesAcrossOwners) {
    auto *module = new TComponent;
    auto *table = new TComponent(module);
    TComponent form;
    auto *report = new Referrer(&form);
    report->SetTarget(table);
    delete module;
    EXPECT_EQ(report->Target(), nullptr);

    auto *table2 = new TComponent;
    report->SetTarget(table2);
    // The test expects deleting report to unregister it from table2, so deleting table2 next sends
    // no notification to a freed object.
    delete report;  // the table must not keep a dangling client
    delete table2;
}

TEST(ComponentTest, ScreenFindsFormsThenDataModulesAndForgetsFreedOnes) {
    auto *form = new TComponent;
    form->SetName("Form1");
    auto *module = new TComponent;
    module->SetName("DataModule1");
    Screen().RegisterForm(form);
    Screen().RegisterDataModule(module);
    EXPECT_EQ(FindGlobalComponent("form1"), form);
    EXPECT_EQ(FindGlobalComponent("DATAMODULE1"), module);
    EXPECT_EQ(FindGlobalComponent("Form2"), nullptr);
    // Deleting a registered form is enough to drop it from the lookup, while the data module is
    // unregistered by hand.
    delete form;
    EXPECT_EQ(FindGlobalComponent("Form1"), nullptr);
    Screen().UnregisterDataModule(module);
    EXPECT_EQ(FindGlobalComponent("DataModule1"), nullptr);
    delete module;
}

TEST(ComponentTest, ComponentAsChecksTheClass) {
    TComponent plain;
    Referrer referrer;
    // ComponentAs passes nullptr through, returns the pointer when the class matches, and throws
    // EInvalidCast otherwise.
    EXPECT_EQ(ComponentAs<Referrer>(nullptr), nullptr);
    EXPECT_EQ(ComponentAs<Referrer>(&referrer), &referrer);
    EXPECT_THROW(ComponentAs<Referrer>(&plain), EInvalidCast);
}

}  // namespace
}  // namespace rtl
