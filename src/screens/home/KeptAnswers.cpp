#include "screens/home/KeptAnswers.h"

#include <QThreadPool>

namespace KeptAnswers {

void write(std::function<void()> writing)
{
    // One thread: a later answer's file never overtakes an earlier one's.
    static QThreadPool *writer = [] {
        static QThreadPool pool;
        pool.setMaxThreadCount(1);
        return &pool;
    }();
    writer->start(std::move(writing));
}

} // namespace KeptAnswers
