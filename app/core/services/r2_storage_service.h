#pragma once

#include "app/core/errors/korvel_exception.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::platform {
class PresignedUpload;
}

namespace korvel::core {

// An upload refused before, during or after the transfer; the message is shown to the user.
class StorageUploadException : public core::KorvelException {
public:
    using KorvelException::KorvelException;
};

// Pictures for the object store: only real PNG, JPEG or WEBP images of at most 5 MiB, into one of the
// known folders, through a presigned upload.
class R2StorageService {
public:
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

    explicit R2StorageService(std::shared_ptr<platform::PresignedUpload> upload);

    // While it answers true (the phone-bridge mode saving mobile data), uploads are refused.
    void setHeavyMediaBlocked(std::function<bool()> blocked) { _heavyMediaBlocked = std::move(blocked); }

    // Returns the public URL of the stored image. Only the first segment of `storagePath` is used: the
    // folder (unknown folders become "productos"); the object's name is chosen by the upload function.
    QString uploadBytes(const QByteArray& bytes, const QString& storagePath) const;

    // "image/png", "image/jpeg" or "image/webp" from the first bytes; absent for anything else or fewer
    // than 12 bytes.
    static std::optional<QString> detectImageType(const QByteArray& bytes);
    static QString folderFor(const QString& storagePath);

private:
    std::shared_ptr<platform::PresignedUpload> _upload;
    std::function<bool()> _heavyMediaBlocked;
};

} // namespace korvel::core
