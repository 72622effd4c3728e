#include "protectedsecret.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

#include <array>
#include <cerrno>
#include <mutex>
#include <optional>

#include "datafolder.h"
#include "log.h"
#include "sodiumready.h"

namespace {

const char kProtectedPrefix[] = "sealed1:";
const char kKeyFileName[] = "/secret.key";
const char kKeyFileTemplate[] = "/secret.key.XXXXXX";

using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Runs read(2) or write(2) until the whole buffer is through; false on an error or an early end.
template <typename Buffer, typename Transfer>
bool TransferAll(int fd, Buffer* buffer, size_t size, Transfer transfer)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* buffer, size_t size)
{
    return TransferAll(fd, buffer, size, ::read);
}

bool WriteAll(int fd, const unsigned char* buffer, size_t size)
{
    return TransferAll(fd, buffer, size, ::write);
}

std::optional<SecretKey> ReadKeyFile(const QByteArray& path)
{
    CFileDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size != static_cast<off_t>(crypto_secretbox_KEYBYTES))
        return std::nullopt;
    SecretKey key{};
    if (!ReadAll(fd.get(), key.data(), key.size()))
        return std::nullopt;
    return key;
}

// The key is written whole into a private temporary file and linked into place, so a reader in
// another process never sees a half-written key, and of two processes creating it at once one wins.
bool CreateKeyFile(const QByteArray& folder, const QByteArray& path)
{
    QByteArray temporary = folder + kKeyFileTemplate;
    CFileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));  // mode 0600
    if (fd.get() < 0)
        return false;
    SecretKey key{};
    crypto_secretbox_keygen(key.data());
    const bool written = WriteAll(fd.get(), key.data(), key.size()) && ::fsync(fd.get()) == 0;
    sodium_memzero(key.data(), key.size());
    const bool linked = written && (::link(temporary.constData(), path.constData()) == 0 || errno == EEXIST);
    ::unlink(temporary.constData());
    return linked;
}

std::optional<SecretKey> LoadOrCreateKey(const QByteArray& folder)
{
    const QByteArray path = folder + kKeyFileName;
    if (auto key = ReadKeyFile(path))
        return key;
    if (QFile::exists(QString::fromLocal8Bit(path)) || !CreateKeyFile(folder, path))
        return std::nullopt;
    return ReadKeyFile(path);
}

// The key of the current data folder, read once per folder (tests move the folder).
std::optional<SecretKey> CurrentKey()
{
    static std::mutex mutex;
    static QString cachedFolder;
    static std::optional<SecretKey> cachedKey;

    if (!SodiumReady())
        return std::nullopt;
    const QString folder = MarquellDataFolder();
    if (folder.isEmpty())
        return std::nullopt;
    std::lock_guard lock(mutex);
    if (folder != cachedFolder || !cachedKey) {
        cachedKey = LoadOrCreateKey(QFile::encodeName(folder));
        cachedFolder = folder;
    }
    return cachedKey;
}

std::optional<QByteArray> OpenSealed(const QByteArray& sealed, const SecretKey& key)
{
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead)
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray message(sealed.size() - overhead, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES),
                                   nonce, key.data()) != 0)
        return std::nullopt;
    return message;
}

}  // namespace

bool IsProtectedSecret(const QString& stored)
{
    return stored.startsWith(QLatin1String(kProtectedPrefix));
}

std::optional<QString> ProtectSecret(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const std::optional<SecretKey> key = CurrentKey();
    if (!key) {
        Log(Kesto::log::kError, "ProtectSecret: no key file in the data folder");
        return std::nullopt;
    }
    const QByteArray message = plain.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, key->data());
    return QLatin1String(kProtectedPrefix) + QString::fromLatin1(sealed.toBase64());
}

QString RevealSecret(const QString& stored)
{
    if (!IsProtectedSecret(stored))
        return stored;
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(int(sizeof(kProtectedPrefix)) - 1).toLatin1());
    const std::optional<SecretKey> key = CurrentKey();
    const std::optional<QByteArray> message = key ? OpenSealed(sealed, *key) : std::nullopt;
    if (!message) {
        Log(Kesto::log::kError, "RevealSecret: a stored password cannot be opened");
        return {};
    }
    return QString::fromUtf8(*message);
}
