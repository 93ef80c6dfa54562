#include "BancoTeste.h"

#include "db/Conexao.h"
#include "db/Erros.h"
#include "tools/estoque/Esquema.h"

namespace {

// The Qt connection on which the schema is created: never the program's dbTercelo, which the
// test opens afterwards.
const QString conexaoEsquema = QStringLiteral("BancoTesteEsquema");

// The engine every test database uses, and where it lives.
ConfigAlias novoBanco(const QTemporaryDir &pasta)
{
    ConfigAlias config;
    config.nome = QStringLiteral("Teste");
    config.motor = Motor::SQLite;
    config.banco = pasta.filePath(QStringLiteral("estoque.db"));
    return config;
}

} // namespace

BancoTeste::BancoTeste()
{
    if (!m_dir.isValid())
        throw ErroBanco(
            QStringLiteral("pasta temporária indisponível: %1").arg(m_dir.errorString()));
    m_config = novoBanco(m_dir);
    Conexao conexao(m_config, conexaoEsquema);
    criarEsquema(conexao);
}

BancoTeste::~BancoTeste() = default;
