#pragma once

#include <QAbstractButton>
#include <QString>

namespace korvel::ui::erp {

// A colour disc of the console's forms, for one stored colour text ("#10B981"); the checked one shows a white ring
// and a check mark.
class DiscoColor : public QAbstractButton {
    Q_OBJECT
public:
    explicit DiscoColor(QString texto, QWidget* parent = nullptr);
    const QString& texto() const { return _texto; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _texto;
};

} // namespace korvel::ui::erp
