// The keyring on Windows: the user's Credential Manager, one generic credential per alias named
// "recmovimentacao/<alias in lower case>", kept on this machine for this user; the password is
// its secret, in UTF-16 as Windows keeps texts.
#include "Chaveiro.h"

#include <windows.h>

#include <wincred.h>

namespace {

std::wstring alvo(const QString &alias)
{
    return QStringLiteral("recmovimentacao/%1").arg(alias.toLower()).toStdWString();
}

} // namespace

std::optional<QString> senhaDoChaveiro(const QString &alias)
{
    PCREDENTIALW credencial = nullptr;
    if (!CredReadW(alvo(alias).c_str(), CRED_TYPE_GENERIC, 0, &credencial))
        return std::nullopt;
    const QString senha = QString::fromUtf16(
        reinterpret_cast<const char16_t *>(credencial->CredentialBlob),
        credencial->CredentialBlobSize / 2);
    CredFree(credencial);
    if (senha.isEmpty())
        return std::nullopt;
    return senha;
}

void guardarSenhaNoChaveiro(const QString &alias, const QString &senha)
{
    std::wstring nome = alvo(alias);
    std::wstring usuario = alias.toStdWString();
    CREDENTIALW credencial = {};
    credencial.Type = CRED_TYPE_GENERIC;
    credencial.TargetName = nome.data();
    credencial.UserName = usuario.data();
    // The call only reads the secret: it is handed over in place, with no copy left behind.
    credencial.CredentialBlobSize = DWORD(senha.size() * sizeof(char16_t));
    credencial.CredentialBlob = reinterpret_cast<LPBYTE>(const_cast<ushort *>(senha.utf16()));
    credencial.Persist = CRED_PERSIST_LOCAL_MACHINE;
    if (!CredWriteW(&credencial, 0))
        throw ErroChaveiro(QStringLiteral("O Gerenciador de Credenciais do Windows não guardou a "
                                          "senha do alias \"%1\".")
                               .arg(alias),
                           QStringLiteral("erro %1 do Windows").arg(GetLastError()));
    if (senhaDoChaveiro(alias) != senha)
        throw ErroChaveiro(QStringLiteral("O Gerenciador de Credenciais do Windows aceitou a "
                                          "senha do alias \"%1\", mas não a devolveu quando foi "
                                          "lida de novo.")
                               .arg(alias),
                           QString());
}
