#pragma once

#include <QObject>
#include <QVariant>

// The Tag of a designer control: the command it stands for (format commands, object kinds,
// colours) and, offset by 400, its help-context number.
namespace vl {

inline void SetTag(QObject *control, int tag) {
    control->setProperty("vlTag", tag);
}

inline int Tag(const QObject *control) {
    return control != nullptr ? control->property("vlTag").toInt() : 0;
}

}  // namespace vl
