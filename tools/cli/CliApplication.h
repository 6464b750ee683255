// The Qt application object the commands need for the timers and event
// loops of the process-wide objects: made once, where none exists yet.
#pragma once

#include <QCoreApplication>

#include <memory>

namespace cli {

// A new application object, or none when one exists already.
std::unique_ptr<QCoreApplication> ApplicationIfNone();

} // namespace cli
