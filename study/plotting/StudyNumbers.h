#pragma once

// How the study window writes numbers: in the window's own locale, as the main
// window writes them, with coordinates in tuples separated by a semicolon
// where the decimal separator is a comma. Texts meant for other programs (the
// clipboard) use the full stop.

#include <QString>
#include <QStringList>

namespace Study {

// The shortest text that the main window's fields read back as exactly this
// double, with the locale's decimal separator ("0.1", "1E-7", "12.36").
QString ShortestText(double value);
// The same with a full stop, for texts that other programs read.
QString PlainShortestText(double value);

// The shortest text of a number within `tolerance` of the value (at least
// its own shortest text's number), for values such as a view's centre that
// are known only to a sample's width.
QString ShortestTextWithin(double value, double tolerance);

// A value with 17 decimals, as the main window's value field shows it.
QString ValueText(double value);
// A value with 17 significant digits (enough to tell any two doubles apart),
// in plain notation from 1E-5 up to below 1E17, else as "1.2345678901234567E-7".
QString SignificantText(double value);

// "(a, b, c)", or "(a; b; c)" where the decimal separator is a comma.
QString TupleText(const QStringList& parts);
// The separator between the numbers of a tuple or an interval: ", " or "; ".
QString ListSeparator();

}  // namespace Study
