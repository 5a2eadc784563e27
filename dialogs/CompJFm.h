#pragma once
// Three labelled edits for the name, telephone and fax of one business entity.
#include <QFrame>

class QLabel;
class QLineEdit;

class TCompJFm : public QFrame {
    Q_OBJECT
public:
    explicit TCompJFm(QWidget* parent = nullptr);

    // Shows the three values; read-only edits take their parent's colour, writable ones their own.
    void FrameInit(const QString& name, const QString& tel, const QString& fax, bool editable);
    // Any record with Name, Tel and Fax (the company, the department, a partner).
    template <class Entity>
    void FrameInit(const Entity& entity, bool editable)
    {
        FrameInit(entity.Name, entity.Tel, entity.Fax, editable);
    }
    void AllTextClear();

    QLabel* NameLb;
    QLabel* TelLb;
    QLabel* FaxLb;
    QLineEdit* MeCName;
    QLineEdit* MeCTel;
    QLineEdit* MeCFax;
};
