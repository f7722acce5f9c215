// choice_writer FILE KEY: stores one municipality choice after another, each naming its
// generation in all three keys, and reports every stored one, until it is killed.
#include "core/EncryptedStore.h"
#include "domain/StoredChoice.h"

#include <QCoreApplication>

#include <cstdio>

StoredChoice generation(int n)
{
    // A long name makes each write slow enough for a kill to land inside it.
    const QString tag = QString::number(n);
    return {tag + QLatin1Char(':') + QString(128 * 1024, QChar(u'a' + n % 26)), tag, tag + QStringLiteral(";X")};
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    EncryptedStore store(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!store.isAvailable())
        return 1;
    for (int n = 1; n <= 100000; ++n) {
        if (!generation(n).write(store))
            return 1;
        std::fputs("stored\n", stdout);
        std::fflush(stdout);
    }
    return 0;
}
