#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <set>

#include "designer/base/component_tag.h"
#include "designer/editors/editor_form.h"
#include "designer/editors/editor_form1.h"
#include "designer/window/designer_form.h"
#include "designer/window/menu_rules.h"
#include "engine/report/report.h"
#include "preview/services/context_help.h"
#include "preview/services/help_topics.h"
#include "tests/designer/support/designer_fixture.h"

// Every help number the designer can ask for has a topic of its own in the shipped help file,
// so the help tool never falls back to the general topic: the numbers are taken from the
// window's own controls (and from the editors'), not from a list kept beside them.
namespace {

using namespace vl;

using DesignerHelpTopicsTest = vl_test::DesignerFixture;

std::set<int> WindowHelpNumbers(TvlDesignerForm &form) {
    const QObject *objects = form.Component("Panel4");
    std::set<int> numbers;
    for (const QWidget *control : form.findChildren<QWidget *>())
        numbers.insert(DesignerHelpNumber(Tag(control), control->parentWidget() == objects));
    return numbers;
}

std::set<int> EditorHelpNumbers(const QWidget &editor) {
    std::set<int> numbers;
    const auto add = [&numbers](const QObject &object) {
        const QVariant context = object.property(kHelpContextProperty);
        if (context.isValid()) numbers.insert(context.toInt());
    };
    add(editor);
    for (const QObject *child : editor.findChildren<QObject *>()) add(*child);
    return numbers;
}

TEST_F(DesignerHelpTopicsTest, EveryHelpNumberOfTheDesignerHasItsOwnTopic) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    // An add-in's object button and tool button, which the objects toolbar and the tools
    // toolbar number like the built-in ones.
    form.AddObjectButton(QImage(), "Barcode", false, 5);
    form.AddToolItem("Tool", QImage(), [] {});
    std::set<int> numbers = WindowHelpNumbers(form);
    for (int number : {429, 430, 431, 432, 433, 434, 435, 436, 440, 451, 455, 458, 459, 460, 470})
        EXPECT_TRUE(numbers.count(number)) << number << " is no longer asked for; check this table";
    TvlEditorForm editor;
    TvlEditorForm1 editor1;
    for (const QWidget *dialog : {static_cast<QWidget *>(&editor), static_cast<QWidget *>(&editor1)})
        numbers.merge(EditorHelpNumbers(*dialog));
    for (int number : {11, 20, 30}) EXPECT_TRUE(numbers.count(number)) << number;

    const TvlHelpTopics topics = TvlHelpTopics::Load(kDesignerHelpFile);
    ASSERT_TRUE(topics.Has(kGeneralHelpTopic));
    for (int number : numbers) {
        EXPECT_TRUE(topics.Has(number)) << "help number " << number << " has no topic";
        if (!topics.Has(number)) continue;
        EXPECT_FALSE(topics.Topic(number)->Title.isEmpty()) << number;
        EXPECT_FALSE(topics.Topic(number)->Text.isEmpty()) << number;
    }
}

// The general topic is shown by the designer's help contents as well as by the preview, so it
// speaks of both windows.
TEST_F(DesignerHelpTopicsTest, TheGeneralTopicIsNotThePreviewsAlone) {
    const TvlHelpTopics topics = TvlHelpTopics::Load(kDesignerHelpFile);
    ASSERT_TRUE(topics.Has(kGeneralHelpTopic));
    EXPECT_TRUE(topics.Topic(kGeneralHelpTopic)->Text.contains("designer"));
}

}  // namespace
