#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace korvel::ui {

class CreditosProvider;
class DeudoresModelo;
class IconBtn;

// Every customer who owes the business, with what each owes: searched by name, phone or folio and ordered by
// debt, name or phone (the order stays for the next opening, the search is cleared at each). Choosing a row
// selects that account in the credit state holder and closes. Arrows in the search field move through the
// list and Enter chooses.
class AdminDeudoresListDialog : public QDialog {
    Q_OBJECT
public:
    AdminDeudoresListDialog(std::shared_ptr<CreditosProvider> creditos, std::function<QString()> idNegocio,
                            QWidget* parent = nullptr);

    // Opens it over `contexto`'s window (non-blocking, deleted on close).
    static AdminDeudoresListDialog* mostrar(QWidget* contexto, std::shared_ptr<CreditosProvider> creditos,
                                            std::function<QString()> idNegocio);

    QLineEdit* busqueda() const { return _busqueda; }
    QListView* lista() const { return _lista; }
    const DeudoresModelo* modelo() const { return _modelo; }
    bool recargando() const { return _recargando; }

    // Re-reads the holder: header figures, chips, rows and which page shows.
    void refrescar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void recargarCartera();
    void elegir(int fila);
    void moverSeleccion(int paso);

    std::shared_ptr<CreditosProvider> _creditos;
    std::function<QString()> _idNegocio;
    bool _recargando = false;
    bool _elegido = false;

    QLabel* _resumen = nullptr;
    QStackedWidget* _recarga = nullptr;
    IconBtn* _botonRecargar = nullptr;
    QLineEdit* _busqueda = nullptr;
    IconBtn* _limpiar = nullptr;
    std::vector<std::pair<QPushButton*, QString>> _chips;
    QStackedWidget* _cuerpo = nullptr;
    QListView* _lista = nullptr;
    DeudoresModelo* _modelo = nullptr;
};

} // namespace korvel::ui
