#pragma once

#include "app/domain/entities/catalogo/stock_ia.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace korvel::domain {
class CatalogoRepository;
}

namespace korvel::ui {

class AIChatStockProvider;

struct AIChatStockServicios {
    std::shared_ptr<AIChatStockProvider> chat;
    std::shared_ptr<domain::CatalogoRepository> repositorio;
    // After changes were written: the catalogue read again, so the counter offers the new availability.
    std::function<QFuture<void>(const QString& idNegocio)> recargarCatalogo;
};

// "Asistente IA de Stock": the owner writes what ran out or came back, reads the proposed changes as chips and
// confirms or discards them. The conversation lives in the holder; this page only shows it.
class AIChatStockScreen : public QWidget {
    Q_OBJECT
public:
    static const QString kSaludo;

    AIChatStockScreen(AIChatStockServicios servicios, QString idNegocio, QWidget* parent = nullptr);
    ~AIChatStockScreen() override;

    // "producto" -> "Plato", "variante" -> "Tamaño", "modificador" -> "Ingrediente", anything else as it is.
    static QString traducirTipo(const QString& tipo);
    // "Nombre (Tipo): Agotado" or "…: Disponible".
    static QString textoChip(const domain::CambioStock& cambio);

    QLineEdit* campo() const { return _campo; }
    QToolButton* botonEnviar() const { return _enviar; }
    QToolButton* botonLimpiar() const { return _limpiar; }
    QPushButton* botonConfirmar() const { return _confirmar; }
    QPushButton* botonDescartar() const { return _descartar; }
    QWidget* barraConfirmacion() const { return _barra; }
    QLabel* textoPendientes() const { return _pendientes; }
    QWidget* escribiendo() const { return _escribiendo; }
    QWidget* listaMensajes() const { return _lista; }

    void enviarMensaje();
    void confirmar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* construirCabecera();
    QWidget* construirBarraConfirmacion();
    QWidget* construirEntrada();
    QWidget* filaMensaje(const domain::ChatStockMessageUI& mensaje);
    QWidget* chip(const domain::CambioStock& cambio);
    void actualizar();
    void scrollToBottom();
    void ajustarBurbujas();

    AIChatStockServicios _s;
    QString _idNegocio;
    std::size_t _filasMostradas = 0;
    bool _confirmando = false;

    QToolButton* _limpiar = nullptr;
    QScrollArea* _desplazamiento = nullptr;
    QWidget* _lista = nullptr;
    QVBoxLayout* _filas = nullptr;
    QWidget* _escribiendo = nullptr;
    QWidget* _barra = nullptr;
    QLabel* _pendientes = nullptr;
    QPushButton* _descartar = nullptr;
    QPushButton* _confirmar = nullptr;
    QLineEdit* _campo = nullptr;
    QToolButton* _enviar = nullptr;
};

} // namespace korvel::ui
