#pragma once

// The teacher's class commands of relaylab-key: a key of the teacher's own
// data (--data, --class), a class's variants drawn (variants), cards to hand
// out (cards) and a class's settings graded (grade). They run before the
// plain key's arguments are read.

#include <QStringList>

#include <optional>

class QTextStream;

namespace key {

// The exit code when the arguments ask for one of these, nullopt otherwise.
std::optional<int> runClassCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The commands' part of --help.
QString classHelpText();

} // namespace key
