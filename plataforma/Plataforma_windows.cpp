#include "plataforma/Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <winsock2.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

const wchar_t *larga(const QString &texto) { return reinterpret_cast<const wchar_t *>(texto.utf16()); }

// The security identifier of the user the program runs as, or null.
std::unique_ptr<char[]> sidDoUsuario()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD tamanho = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &tamanho);
    auto buffer = std::make_unique<char[]>(tamanho);
    const bool ok = GetTokenInformation(token, TokenUser, buffer.get(), tamanho, &tamanho);
    CloseHandle(token);
    return ok ? std::move(buffer) : nullptr;
}

bool contaDoSistema(PSID sid)
{
    return IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

} // namespace

// The rule on Windows: no entry of the file's access list lets anyone read it but its owner,
// the system account and the administrators (who can read every file anyway). A missing access
// list lets everyone in; a file that cannot be examined counts as readable by others.
bool Plataforma::legivelSoPeloDono(const QString &caminho)
{
    PSID dono = nullptr;
    PACL lista = nullptr;
    PSECURITY_DESCRIPTOR descritor = nullptr;
    if (GetNamedSecurityInfoW(larga(QDir::toNativeSeparators(caminho)), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &dono,
                              nullptr, &lista, nullptr, &descritor)
        != ERROR_SUCCESS)
        return false;
    bool soDono = lista != nullptr;
    constexpr ACCESS_MASK leitura = FILE_READ_DATA | GENERIC_READ | GENERIC_ALL;
    for (DWORD i = 0; soDono && i < lista->AceCount; ++i) {
        ACE_HEADER *cabecalho = nullptr;
        if (!GetAce(lista, i, reinterpret_cast<void **>(&cabecalho))) {
            soDono = false;
            break;
        }
        if (cabecalho->AceType != ACCESS_ALLOWED_ACE_TYPE || (cabecalho->AceFlags & INHERIT_ONLY_ACE))
            continue;
        auto *entrada = reinterpret_cast<ACCESS_ALLOWED_ACE *>(cabecalho);
        const PSID sid = &entrada->SidStart;
        if ((entrada->Mask & leitura) && !EqualSid(sid, dono) && !contaDoSistema(sid))
            soDono = false;
    }
    LocalFree(descritor);
    return soDono;
}

// The user's profile folders (%APPDATA%, %LOCALAPPDATA%) already open to their owner alone.
bool Plataforma::criarPastaDoDono(const QString &pasta) { return QDir().mkpath(pasta); }

// The file's access list is replaced by one that no longer inherits from its folder: full
// control for the user, the system account and the administrators, nothing for anyone else.
bool Plataforma::criarArquivoDoDono(const QString &caminho)
{
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadWrite))
            return false;
    }
    const auto usuario = sidDoUsuario();
    if (!usuario)
        return false;
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sistema = nullptr, administradores = nullptr;
    AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &sistema);
    AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                             0, 0, 0, 0, &administradores);
    const PSID contas[] = {reinterpret_cast<TOKEN_USER *>(usuario.get())->User.Sid, sistema,
                           administradores};
    EXPLICIT_ACCESS_W acessos[3] = {};
    for (int i = 0; i < 3; ++i) {
        acessos[i].grfAccessPermissions = GENERIC_ALL;
        acessos[i].grfAccessMode = SET_ACCESS;
        acessos[i].grfInheritance = NO_INHERITANCE;
        acessos[i].Trustee.TrusteeForm = TRUSTEE_IS_SID;
        acessos[i].Trustee.ptstrName = static_cast<LPWSTR>(contas[i]);
    }
    PACL lista = nullptr;
    bool ok = sistema && administradores && SetEntriesInAclW(3, acessos, nullptr, &lista) == ERROR_SUCCESS;
    // Set through SetFileSecurityW with the list marked protected (no entry inherited from the
    // folder): SetNamedSecurityInfoW answers success under Wine and keeps nothing.
    SECURITY_DESCRIPTOR descritor;
    ok = ok && InitializeSecurityDescriptor(&descritor, SECURITY_DESCRIPTOR_REVISION)
         && SetSecurityDescriptorDacl(&descritor, TRUE, lista, FALSE)
         && SetSecurityDescriptorControl(&descritor, SE_DACL_PROTECTED, SE_DACL_PROTECTED)
         && SetFileSecurityW(larga(QDir::toNativeSeparators(caminho)),
                             DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                             &descritor);
    LocalFree(lista);
    FreeSid(sistema);
    FreeSid(administradores);
    return ok;
}

// A select() waiting on the socket wakes only when it is closed (shutdown() leaves it waiting
// until the server answers), and libpq waits in select() before it reads.
void Plataforma::encerrarSocket(qintptr socket) { ::closesocket(SOCKET(socket)); }

QString Plataforma::usuario() { return qEnvironmentVariable("USERNAME"); }

bool Plataforma::ehTerminal(int fluxoPadrao) { return _isatty(fluxoPadrao); }

// %LOCALAPPDATA%\Temp: the user's own, never shared with other users.
QString Plataforma::pastaDeExecucao()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// A program started with Ctrl+C ignored (a parent's CREATE_NEW_PROCESS_GROUP, a script's
// choice) gets the console's normal handling back: Ctrl+C and closing the console end it.
void Plataforma::sinaisEncerramOPrograma() { SetConsoleCtrlHandler(nullptr, FALSE); }

// Firebird's client takes over no console event on Windows: nothing to keep.
Plataforma::ManterSinais::ManterSinais() = default;
Plataforma::ManterSinais::~ManterSinais() = default;

QString Plataforma::bibliotecaSqlite()
{
    return QStringLiteral("sqlite3.dll");
}

QStringList Plataforma::bibliotecasClienteFirebird()
{
    QStringList pastas{QCoreApplication::applicationDirPath()};
    const QSettings instancias(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Firebird Project\\"
                                              "Firebird Server\\Instances"),
                               QSettings::NativeFormat);
    const QString instalacao = instancias.value(QStringLiteral("DefaultInstance")).toString();
    if (!instalacao.isEmpty())
        pastas << QDir::cleanPath(instalacao) << QDir::cleanPath(instalacao + QStringLiteral("/bin"));
    const QStringList nomes{QStringLiteral("fbclient.dll"), QStringLiteral("gds32.dll")};
    QStringList bibliotecas;
    for (const QString &pasta : pastas)
        for (const QString &nome : nomes)
            bibliotecas << QDir::toNativeSeparators(QDir(pasta).filePath(nome));
    return bibliotecas + nomes;
}

void *Plataforma::abrirBiblioteca(const QString &arquivo)
{
    const QString nativo = QDir::toNativeSeparators(arquivo);
    const DWORD modo = QDir::isAbsolutePath(arquivo) ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
    return reinterpret_cast<void *>(LoadLibraryExW(larga(nativo), nullptr, modo));
}

void *Plataforma::funcaoDaBiblioteca(void *biblioteca, const char *nome)
{
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(biblioteca), nome));
}

namespace {

UINT paginaOriginal = 0;

void restaurarPagina() { SetConsoleOutputCP(paginaOriginal); }

// Echo off on the console for as long as the object lives.
class SemEco {
public:
    SemEco() : m_console(GetStdHandle(STD_INPUT_HANDLE))
    {
        GetConsoleMode(m_console, &m_modo);
        SetConsoleMode(m_console, m_modo & ~DWORD(ENABLE_ECHO_INPUT));
    }
    ~SemEco() { SetConsoleMode(m_console, m_modo); }
    SemEco(const SemEco &) = delete;
    SemEco &operator=(const SemEco &) = delete;

    HANDLE console() const { return m_console; }

private:
    HANDLE m_console;
    DWORD m_modo = 0;
};

} // namespace

void Plataforma::consoleEmUtf8()
{
    paginaOriginal = GetConsoleOutputCP();
    if (paginaOriginal != 0 && paginaOriginal != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(restaurarPagina);
}

void Plataforma::saidaPadraoSemConversao() { _setmode(_fileno(stdout), _O_BINARY); }

std::optional<QString> Plataforma::linhaDoTerminalSemEco()
{
    const SemEco semEco;
    QString linha;
    wchar_t pedaco[256];
    DWORD lidos = 0;
    while (ReadConsoleW(semEco.console(), pedaco, DWORD(std::size(pedaco)), &lidos, nullptr)
           && lidos > 0) {
        linha += QString::fromWCharArray(pedaco, int(lidos));
        if (linha.endsWith(u'\n'))
            break;
    }
    if (linha.isEmpty())
        return std::nullopt;
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}
