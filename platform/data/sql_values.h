#pragma once

#include <cstdint>

#include <QMetaType>
#include <QString>
#include <QVariant>

#include "platform/data/field.h"

// Conversions between the Qt Sql driver's values and the datasets' field types and Variants.
namespace rtl {

// The field type of a result column: the driver's value type, refined by the column's
// declared type when the driver gives one (SQLite keeps dates as text and tells only the
// declared type, "DATE" or "DATETIME").
TFieldType FieldTypeOf(const QMetaType &type, const QString &declaredType);

// A non-null cell as the field type reads it. Dates come as QDate/QTime/QDateTime or as
// ISO text ("2024-01-31", "2024-01-31 10:20:30"); false for a text that is no date.
bool CellToVariant(const QVariant &value, TFieldType type, Variant &cell);

// The bytes a cell's value holds, as the bounds of a read count them: a blob's size, a text's
// size in UTF-8 (as SQLite counts it, and never less than the engine's code page keeps), 0 for
// other values. A QString counts 2-byte units, which hold up to 3 bytes of UTF-8 each.
int64_t CellBytes(const QVariant &value);

// A parameter value for binding; Null and Empty bind as SQL NULL, dates as date and time.
QVariant ParamValue(const Variant &value);

}  // namespace rtl
