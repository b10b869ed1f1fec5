#include "app/core/services/biometric_reader_service.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace korvel::core {

namespace {

// Focus in a field the user types into: those keys are typing, not a read.
bool escribiendoEnCampo(const QWidget* foco) {
    if (foco == nullptr) {
        return false;
    }
    if (const auto* linea = qobject_cast<const QLineEdit*>(foco)) {
        return !linea->isReadOnly();
    }
    if (const auto* texto = qobject_cast<const QTextEdit*>(foco)) {
        return !texto->isReadOnly();
    }
    if (const auto* plano = qobject_cast<const QPlainTextEdit*>(foco)) {
        return !plano->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(foco)) {
        return combo->isEditable();
    }
    return qobject_cast<const QAbstractSpinBox*>(foco) != nullptr;
}

} // namespace

BiometricReaderService::BiometricReaderService(FabricaTemporizadores temporizadores, Reloj reloj, QObject* parent)
    : QObject(parent),
      _temporizadores(temporizadores ? std::move(temporizadores) : FabricaTemporizadores(temporizadorQt)),
      _reloj(reloj ? std::move(reloj) : Reloj([] { return std::chrono::steady_clock::now(); })),
      _ultimaTecla(_reloj()) {}

BiometricReaderService::~BiometricReaderService() {
    if (_filtroInstalado && qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void BiometricReaderService::startListening(const QString& owner) {
    _duenos.removeAll(owner);
    _duenos.append(owner);
    _escuchando = true;
    _buffer.clear();
    if (!_filtroInstalado && qApp != nullptr) {
        qApp->installEventFilter(this);
        _filtroInstalado = true;
    }
    verificarConexion();
}

void BiometricReaderService::stopListening(const QString& owner) {
    _duenos.removeAll(owner);
    _buffer.clear();
    if (!_duenos.isEmpty()) {
        return;
    }
    _escuchando = false;
    if (_filtroInstalado && qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
    _filtroInstalado = false;
}

std::optional<QString> BiometricReaderService::activeOwner() const {
    return _duenos.isEmpty() ? std::nullopt : std::optional<QString>(_duenos.last());
}

void BiometricReaderService::verificarConexion() {
    actualizarStatus(BiometricStatus::conectado);
}

void BiometricReaderService::processKeystroke(QChar caracter) {
    if (!_escuchando) {
        return;
    }
    const auto ahora = _reloj();
    if (ahora - _ultimaTecla > kPausaMaxima) {
        _buffer.clear(); // a person typing, not a reader
    }
    _ultimaTecla = ahora;
    if (caracter == u'\n' || caracter == u'\r') {
        const QString codigo = _buffer.trimmed();
        _buffer.clear();
        if (!codigo.isEmpty()) {
            notificarLectura(codigo);
        }
        return;
    }
    _buffer.append(caracter);
}

bool BiometricReaderService::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !_escuchando) {
        return false;
    }
    // A key press travels from the focus widget up its parents; take it once, where it first lands.
    QWidget* foco = QApplication::focusWidget();
    const auto* widget = qobject_cast<QWidget*>(objeto);
    if (widget == nullptr || (foco != nullptr ? widget != foco : !widget->isWindow())) {
        return false;
    }
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->isAutoRepeat() || escribiendoEnCampo(foco)) {
        return false;
    }
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        processKeystroke(u'\r');
    } else if (const QString texto = tecla->text(); !texto.isEmpty() && texto.at(0).isPrint()) {
        processKeystroke(texto.at(0));
    }
    return false;
}

void BiometricReaderService::notificarLectura(const QString& codigo) {
    // The code is a clock-in credential: only its length goes to the log.
    qInfo().noquote() << QStringLiteral("[BiometricReaderService] Huella recibida (%1 caracteres)").arg(codigo.size());
    actualizarStatus(BiometricStatus::leyendo);
    emit fingerprintScanned(codigo);
    std::erase_if(_lecturas, [](const std::unique_ptr<Temporizador>& t) { return !t->activo(); });
    auto temporizador = _temporizadores();
    temporizador->iniciar(kMostrarLectura, false, [this] {
        if (_escuchando && _status == BiometricStatus::leyendo) {
            actualizarStatus(BiometricStatus::conectado);
        }
    });
    _lecturas.push_back(std::move(temporizador));
}

void BiometricReaderService::actualizarStatus(BiometricStatus nuevo, std::optional<QString> error) {
    _ultimoError = std::move(error);
    if (nuevo == _status) {
        return;
    }
    _status = nuevo;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_status != _anunciado) {
                _anunciado = _status;
                emit statusChanged(_status);
            }
        },
        Qt::QueuedConnection);
}

} // namespace korvel::core
