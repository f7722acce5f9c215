// store_writer FILE KEY: rewrites one key of the encrypted store with large values, over and
// over, so that a kill lands in the middle of a write.
#include "core/EncryptedStore.h"
#include "core/StoreKeys.h"

#include <QCoreApplication>

#include <cstdio>

QByteArray generation(int n)
{
    // Self-checking: the first bytes name the generation, the filler repeats its letter.
    return QByteArray::number(n) + ':' + QByteArray(256 * 1024, char('a' + n % 26));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    EncryptedStore store(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!store.isAvailable())
        return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int n = 1; n <= 100000; ++n) {
        if (!store.setValue(StoreKeys::nomeComuneSelezionato, generation(n)))
            return 1;
    }
    return 0;
}
