/*
 * Edits the Utenti table as a list editor. The constructor builds the fields in two columns of the
 * frame, binds each one to a column, and sets the list and the buttons. The overrides supply the
 * load's role check, the delete's guard and the required-field test. Only a user whose role is
 * Admin can open the form, and the row marked Administrator cannot be deleted.
 */
#include "frmUtenti.h"

#include "Conversions.h"
#include "DataBase.h"
#include "MemoBox.h"
#include "MsgBox.h"
#include "PasswordBox.h"
#include "TextLimit.h"
#include "db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

frmUtenti::frmUtenti(QWidget *parent)
    : EditForm(ListEditor, {QStringLiteral("Utenti"), QStringLiteral("IdUtente"), QStringLiteral("Gestione utenze"), 4001}, parent)
{
    setWindowTitle(QStringLiteral("Gestione utenti"));

    txtNome = textBox("txtNome");
    txtCognome = textBox("txtCognome");
    txtData = textBox("txtData");
    txtComuNascita = textBox("txtComuNascita");
    txtTel = textBox("txtTel");
    txtCell = textBox("txtCell");
    txtMail = textBox("txtMail");
    txtWeb = textBox("txtWeb");
    txtnote = new MemoBox(Frame1);
    txtnote->setObjectName(QStringLiteral("txtnote"));
    txtnote->setMaxLength(255);
    txtnote->setFont(QFont(QStringLiteral("Tahoma")));
    txtnote->setFixedHeight(66);
    txtUserId = textBox("txtUserId");
    txtUserId->setEnabled(false);
    txtPassword = textBox("txtPassword");
    PasswordBox::showAsterisks(txtPassword);
    TextLimit::apply(txtPassword, 50);
    cboRuolo = new QComboBox(Frame1);
    cboRuolo->setObjectName(QStringLiteral("cboRuolo"));
    cboRuolo->addItems({QStringLiteral("Utente"), QStringLiteral("Admin")});
    // No role is shown until a record is loaded. The combo's items carry no data, so it binds by
    // their text, Utente or Admin.
    cboRuolo->setCurrentIndex(-1);
    ckeBlocca = new QCheckBox(QStringLiteral("Blocca utente in modifica"), Frame1);
    ckeBlocca->setObjectName(QStringLiteral("ckeBlocca"));

    addField(0, 0, QStringLiteral("Nome:"), txtNome);
    addField(1, 0, QStringLiteral("Cognome:"), txtCognome);
    addField(2, 0, QStringLiteral("Data nascita:"), txtData);
    addField(3, 0, QStringLiteral("Comune di nascità:"), txtComuNascita);
    addField(4, 0, QStringLiteral("Telefono:"), txtTel);
    addField(5, 0, QStringLiteral("Cell:"), txtCell);
    addField(6, 0, QStringLiteral("E-Mail:"), txtMail);
    addField(7, 0, QStringLiteral("Web:"), txtWeb);
    addField(0, 1, QStringLiteral("UserName:"), txtUserId);
    addField(1, 1, QStringLiteral("Password:"), txtPassword);
    addField(2, 1, QStringLiteral("Ruolo:"), cboRuolo);
    // The check box carries its own caption, so it goes into the grid without a label.
    fieldsLayout()->addWidget(ckeBlocca, 3, 3);
    // A row span of 4 lets the comment cover rows 4 to 7, level with Telefono through Web on the
    // left.
    addField(4, 1, QStringLiteral("Commento:"), txtnote, 4);

    bind(txtNome, QStringLiteral("Nome"));
    bind(txtCognome, QStringLiteral("Cognome"));
    bind(txtData, QStringLiteral("DataNascita"));
    bind(txtComuNascita, QStringLiteral("ComuNascita"));
    bind(txtTel, QStringLiteral("Tel"));
    bind(txtCell, QStringLiteral("Cell"));
    bind(txtMail, QStringLiteral("Mail"));
    bind(txtWeb, QStringLiteral("Web"));
    bind(txtnote, QStringLiteral("Commento"));
    // The user name shows the same Nome column as txtNome. Being disabled, it only mirrors the
    // first name as it is loaded or typed.
    bind(txtUserId, QStringLiteral("Nome"));
    bind(txtPassword, QStringLiteral("Pwd"));
    bind(cboRuolo, QStringLiteral("Ruolo"));
    bind(ckeBlocca, QStringLiteral("LockAccess"));
    dateBox(txtData);

    // IdUtente is field 0 and is read as the key. Nome, Cognome, Ruolo, DataNascita and Commento
    // fill the five columns by position, and the search key is left empty.
    setList({QStringLiteral("select IdUtente,Nome,Cognome,Ruolo,DataNascita,Commento FROM Utenti"),
             {{QStringLiteral("file"), QStringLiteral("Nome"), 105},
              {QStringLiteral("size"), QStringLiteral("Cognome"), 105},
              {QStringLiteral("type"), QStringLiteral("Ruolo"), 90},
              {QStringLiteral("date"), QStringLiteral("Data nascita"), 90},
              {QStringLiteral("note"), QStringLiteral("Commento"), 190}},
             QString()});
    // The order has no null entry, so the four buttons stand side by side with no gap.
    placeButtons({Command1, Command6, cmdOk, cmdCancel});
    // Tab reads the fields as they stand, one column after the other, then the buttons left to right.
    setFocusOrder({txtNome, txtCognome, txtData, txtComuNascita, txtTel, txtCell, txtMail, txtWeb, txtUserId,
                   txtPassword, cboRuolo, ckeBlocca, txtnote, Command1, Command6, cmdOk, cmdCancel});
    resize(700, 600);
}

bool frmUtenti::allowLoad()
{
    // The role is compared exactly: case and blanks count.
    if (DataBase::UserRole == QLatin1String("Admin"))
        return true;
    MsgBox(QStringLiteral("Non si dispone di Autorizzazioni per la richiesta"), MsgKind::Information,
           QStringLiteral("Accesso negato alla risorsa"));
    return false;
}

bool frmUtenti::allowDelete()
{
    // The row marked Administrator stays, without a word.
    const QVariant administrator = rs().value(QStringLiteral("Administrator"));
    // A Null flag counts as not an administrator. Any true value leaves the delete button doing
    // nothing for that record.
    return Conv::isNull(administrator) || !Conv::toBool(administrator);
}

QString frmUtenti::requiredFieldMessage() const
{
    // A name of blanks only is trimmed to empty and refused.
    if (txtNome->text().trimmed().isEmpty())
        return QStringLiteral("Campo Nome vuoto: impossibile effettuare la registrazione.");
    return {};
}
