/*
 * Builds the masked password field and stores a password's digest in the settings file, turning
 * any write failure into an error message and a false result.
 */
#include "common/PasswordFields.h"

#include "formats/Password.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <QLineEdit>
#include <stdexcept>

QLineEdit* PasswordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

bool StorePassword(IniFile& ini, const Cp932String& password) {
    try {
        // An empty password writes an empty value instead of a digest, which clears the stored
        // password.
        WriteStoredPassword(ini, password.Empty() ? Cp932String() : MakePasswordDigest(password));
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    } catch (const std::runtime_error& e) {
        ShowMessage(MsgKind::Error, QString::fromStdString(e.what()));
        return false;
    }
    return true;
}
