#include "app/core/services/r2_storage_service.h"

#include "app/platform/platform_exception.h"
#include "app/platform/upload/presigned_upload.h"

#include <QStringList>

namespace korvel::core {

R2StorageService::R2StorageService(std::shared_ptr<platform::PresignedUpload> upload) : _upload(std::move(upload)) {}

std::optional<QString> R2StorageService::detectImageType(const QByteArray& bytes) {
    if (bytes.size() < 12) {
        return std::nullopt;
    }
    if (bytes.startsWith(QByteArray::fromHex("89504e470d0a1a0a"))) {
        return QStringLiteral("image/png");
    }
    if (bytes.startsWith(QByteArray::fromHex("ffd8ff"))) {
        return QStringLiteral("image/jpeg");
    }
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        return QStringLiteral("image/webp");
    }
    return std::nullopt;
}

QString R2StorageService::folderFor(const QString& storagePath) {
    static const QStringList folders = {QStringLiteral("feed"),
                                        QStringLiteral("productos"),
                                        QStringLiteral("categorias"),
                                        QStringLiteral("negocios"),
                                        QStringLiteral("comprobantes_negocios"),
                                        QStringLiteral("clientes"),
                                        QStringLiteral("vehiculos")};
    const QString first = storagePath.section(QLatin1Char('/'), 0, 0).trimmed().toLower();
    return folders.contains(first) ? first : QStringLiteral("productos");
}

QString R2StorageService::uploadBytes(const QByteArray& bytes, const QString& storagePath) const {
    if (_heavyMediaBlocked && _heavyMediaBlocked()) {
        throw StorageUploadException(QStringLiteral(
            "Subida de imágenes pausada en Modo Puente Móvil para no consumir datos celulares. Se habilitará "
            "automáticamente al volver al Wi-Fi."));
    }
    if (bytes.isEmpty() || bytes.size() > kMaxBytes) {
        throw StorageUploadException(QStringLiteral("El archivo excede el tamaño permitido (máx. 5 MB)."));
    }
    const auto contentType = detectImageType(bytes);
    if (!contentType) {
        throw StorageUploadException(
            QStringLiteral("Formato de imagen no válido. Solo se permiten PNG, JPG o WEBP reales."));
    }
    platform::PresignedUploadTarget target;
    try {
        target = _upload->requestTarget(folderFor(storagePath).toStdString(), contentType->toStdString(), bytes.size());
    } catch (const platform::ResponseFormatException&) {
        throw StorageUploadException(QStringLiteral("El servidor no devolvió una URL de carga válida."));
    }
    try {
        _upload->put(target, bytes);
    } catch (const platform::UploadException& error) {
        throw StorageUploadException(QStringLiteral("R2 presigned upload falló [%1]: %2")
                                         .arg(error.httpStatus())
                                         .arg(QString::fromStdString(error.body())));
    }
    return QString::fromStdString(target.publicUrl);
}

} // namespace korvel::core
