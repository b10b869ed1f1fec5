#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace korvel::ui {

class CartSyncProvider;

// "Carrito compartido": creates a six-digit code for this device's cart or joins another device's with its
// code; once paired, shows the code and "Desvincular". Follows the mirror's notifications, so either device's
// action switches the view.
class VincularDispositivoSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet (at most 560 wide) over `contexto`'s window; with `scannerHint`, a desktop user learns to
    // use a paired phone as the barcode reader.
    static VincularDispositivoSheet* show(QWidget* contexto, std::shared_ptr<CartSyncProvider> espejo,
                                          bool scannerHint = false);

    VincularDispositivoSheet(std::shared_ptr<CartSyncProvider> espejo, bool scannerHint, QWidget* parent = nullptr);

    void crear();
    void unir();

    bool ocupado() const { return _ocupado; }
    QLineEdit* campoCodigo() const { return _campo; }
    QPushButton* botonCrear() const { return _crear; }
    QPushButton* botonUnir() const { return _unir; }
    QPushButton* botonCopiar() const { return _copiar; }
    QPushButton* botonDesvincular() const { return _desvincular; }
    QLabel* error() const { return _error; }
    QLabel* pista() const { return _pista; }
    QLabel* textoCodigo() const { return _codigo; }
    bool vinculado() const;

private:
    void actualizar();
    void setOcupado(bool ocupado);
    void setError(const std::optional<QString>& error);

    std::shared_ptr<CartSyncProvider> _espejo;
    bool _scannerHint = false;
    bool _ocupado = false;
    QStackedWidget* _vistas = nullptr;
    QLabel* _pista = nullptr;
    QLineEdit* _campo = nullptr;
    QPushButton* _crear = nullptr;
    QPushButton* _unir = nullptr;
    QPushButton* _copiar = nullptr;
    QPushButton* _desvincular = nullptr;
    QLabel* _estado = nullptr;
    QLabel* _codigo = nullptr;
    QLabel* _ayuda = nullptr;
    QLabel* _error = nullptr;
};

} // namespace korvel::ui
