#pragma once

#include "app/core/utils/temporizador.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::core {

enum class BiometricStatus {
    conectado,
    desconectado,
    leyendo,
    error
};

// The USB badge or fingerprint reader, which types a code and Enter like a keyboard. While some screen listens
// (an owner key on a stack; only the top one takes reads), one application-wide filter watches key presses:
// characters each within 200 ms of the one before, closed by Enter, make a read. Typing in a focused text
// field never counts, and no key is ever taken from the UI. One object for the whole run.
class BiometricReaderService : public QObject {
    Q_OBJECT

public:
    using Reloj = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kPausaMaxima{200};
    static constexpr std::chrono::milliseconds kMostrarLectura{1200};

    // Both default to the real timers and steady clock.
    explicit BiometricReaderService(FabricaTemporizadores temporizadores = {}, Reloj reloj = {},
                                    QObject* parent = nullptr);
    ~BiometricReaderService() override;

    void startListening(const QString& owner);
    void stopListening(const QString& owner);
    std::optional<QString> activeOwner() const;
    bool isListening() const { return _escuchando; }

    // Marks the reader ready: "connected" means that some screen listens; nothing probes a device.
    void verificarConexion();
    // One typed character; '\n' or '\r' closes the read.
    void processKeystroke(QChar caracter);

    BiometricStatus status() const { return _status; }
    const std::optional<QString>& lastError() const { return _ultimoError; }

signals:
    // A completed read, trimmed and never empty.
    void fingerprintScanned(const QString& codigo);
    // Queued: listeners read `status()` after the event that changed it.
    void statusChanged(korvel::core::BiometricStatus status);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void notificarLectura(const QString& codigo);
    void actualizarStatus(BiometricStatus nuevo, std::optional<QString> error = std::nullopt);

    FabricaTemporizadores _temporizadores;
    Reloj _reloj;
    QStringList _duenos;
    bool _escuchando = false;
    bool _filtroInstalado = false;
    QString _buffer;
    std::chrono::steady_clock::time_point _ultimaTecla;
    BiometricStatus _status = BiometricStatus::desconectado;
    BiometricStatus _anunciado = BiometricStatus::desconectado;
    std::optional<QString> _ultimoError;
    std::vector<std::unique_ptr<Temporizador>> _lecturas;
};

} // namespace korvel::core
