#include "preview/services/context_help.h"

#include <QVariant>
#include <QWhatsThis>
#include <QWidget>

#include "engine/report/report.h"
#include "preview/services/help_topics.h"

namespace vl {

int HelpContextOf(const QWidget &control) {
    const QVariant context = control.property(kHelpContextProperty);
    return context.isValid() ? context.toInt() : 0;
}

TvlContextHelp &ContextHelp() {
    static TvlContextHelp help = ShowHelpPopup;
    return help;
}

void ShowHelpPopup(QWidget &control, int helpContext) {
    const TvlHelpTopics topics = TvlHelpTopics::Load(ApplicationHelpFile);
    const TvlHelpTopic *topic = topics.Topic(helpContext);
    if (topic == nullptr) return;
    QString html = QStringLiteral("<b>") + topic->Title.toHtmlEscaped() + QStringLiteral("</b>");
    for (const QString &paragraph : topic->Text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    // Below a control; over the middle of a whole window (the help contents), whose lower
    // edge may lie at the bottom of the screen or beyond it.
    const QPoint at =
        control.isWindow() ? control.rect().center() : QPoint(control.width() / 2, control.height());
    QWhatsThis::showText(control.mapToGlobal(at), html, &control);
}

}  // namespace vl
