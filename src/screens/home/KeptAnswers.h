#pragma once

#include <functional>

// The map answers kept for a start without network go to the disk off the UI thread, one
// write after another in the order given: a write waits for the disk to flush, which would
// hold the screen that shows the answer. A write still running at exit is finished first.
namespace KeptAnswers {

void write(std::function<void()> writing);

} // namespace KeptAnswers
