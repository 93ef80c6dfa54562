#include "Consulta.h"

#include "Dialeto.h"
#include "Erros.h"
#include "ValoresDriver.h"

#include <QSqlError>
#include <QScopeGuard>
#include <QSqlField>
#include <QSqlRecord>

namespace {
// A null read as text is empty text, never a null one that a bind would send as NULL.
QString textoNaoNulo(QString texto)
{
    if (texto.isNull())
        return QStringLiteral("");
    return texto;
}
} // namespace

Consulta::Consulta(Conexao &conexao, QStringList texto) : m_conexao(conexao), m_preparadas(conexao)
{
    for (const QString &linha : texto)
        adicionarLinha(linha);
}

Consulta::~Consulta() = default;

void Consulta::limparTexto()
{
    fechar();
    m_preparadas.textoMudou();
    m_texto.limpar();
}

void Consulta::adicionarLinha(const QString &linha)
{
    m_preparadas.textoMudou();
    m_texto.adicionarLinha(linha);
}

void Consulta::definirTexto(const QStringList &linhas)
{
    if (linhas == m_texto.linhas()) {
        fechar();
        m_texto.esquecerValores();
        return;
    }
    limparTexto();
    for (const QString &linha : linhas)
        adicionarLinha(linha);
}

QStringList Consulta::parametros() const { return m_texto.parametros(); }

void Consulta::definirCamposFixos(QStringList campos) { m_forma.camposFixos = std::move(campos); }

void Consulta::definirOrdem(QStringList colunas) { m_forma.ordem = std::move(colunas); }

void Consulta::bind(const QString &nome, const QString &valor) { m_texto.definirValor(nome, valor); }
void Consulta::bind(const QString &nome, double valor) { m_texto.definirValor(nome, valor); }
void Consulta::bind(const QString &nome, qint64 valor) { m_texto.definirValor(nome, QVariant(qlonglong(valor))); }
void Consulta::bind(const QString &nome, const QDateTime &valor) { m_texto.definirValor(nome, valor); }
void Consulta::bind(const QString &nome, const Decimal &valor) { m_texto.definirValor(nome, valorDoDecimal(valor)); }

void Consulta::bindPrimeiro(const QString &valor)
{
    if (m_texto.parametros().isEmpty())
        throw ErroBanco(QStringLiteral("O comando não tem parâmetros"));
    m_texto.definirValor(0, valor);
}

void Consulta::bindPosicao(qsizetype posicao, const QString &valor) { m_texto.definirValor(posicao, valor); }
void Consulta::bindPosicao(qsizetype posicao, const QDateTime &valor) { m_texto.definirValor(posicao, valor); }

QVariant Consulta::valorDe(const QString &nome) const
{
    const int i = m_texto.indiceParametro(nome);
    return i < 0 ? QVariant() : m_texto.valores()[std::size_t(i)];
}

void Consulta::abrir()
{
    abrirAceitando(false);
}

bool Consulta::abrirAceitando(bool duplicadaAceita)
{
    fechar();
    m_atual = &m_preparadas.obter(m_texto, m_forma, false);
    QSqlQuery &query = m_atual->query;
    if (!m_preparadas.executar(*m_atual, query, m_texto, duplicadaAceita)) {
        const auto chamada = m_conexao.vigiar();
        query.finish();
        m_atual = nullptr;
        return false;
    }
    if (!m_atual->conhecida)
        conhecerCampos(*m_atual);
    m_camposLidos = m_atual->campos;
    m_formasLidas = m_atual->formas;
    m_aberta = true;
    m_fim = !avancar(query);
    m_vazio = m_fim;
    return true;
}

bool Consulta::avancar(QSqlQuery &query)
{
    const auto chamada = m_conexao.vigiar();
    if (query.next())
        return true;
    // A row that could not be fetched is a failure, not the end of the result: the engine may
    // run a statement as its rows are fetched (a block that writes them).
    const QSqlError erro = query.lastError();
    if (erro.type() == QSqlError::NoError)
        return false;
    switch (tipoDaFalha(m_conexao.motor(), erro)) {
    case FalhaComando::ChaveDuplicada:
        if (m_recusaAceita) {
            m_recusada = true;
            return false;
        }
        break;
    case FalhaComando::Bloqueio:
        throw ErroBloqueio(m_conexao.erroDoServidor(erro).mensagem());
    case FalhaComando::Dano:
    case FalhaComando::Outra:
        break;
    }
    throw m_conexao.erroDoServidor(erro);
}

void Consulta::conhecerCampos(Preparada &p)
{
    const QSqlRecord registro = p.query.record();
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField campo = registro.field(i);
        p.campos << campo.name().toUpper();
        p.formas << m_conexao.formaDoCampo(campo);
    }
    p.conhecida = true;
}

int Consulta::totalLinhas()
{
    if (!m_aberta)
        throw ErroBanco(QStringLiteral("Operação impossível com a consulta fechada"));
    if (m_total)
        return *m_total;
    if (const int tamanho = m_atual->query.size(); tamanho >= 0)
        return *(m_total = tamanho); // a result fetched whole knows its size
    // Prepared, run, read and freed (a round trip on some drivers) as one call.
    const auto chamada = m_conexao.vigiar();
    QSqlQuery contagem(m_conexao.banco());
    contagem.setForwardOnly(true);
    if (!contagem.prepare(QStringLiteral("SELECT COUNT(*) FROM (\n%1\n) CONTAGEM")
                              .arg(m_atual->sqlSemOrdem)))
        throw m_conexao.erroDoServidor(contagem.lastError());
    m_preparadas.executar(*m_atual, contagem, m_texto, false);
    m_total = avancar(contagem) ? contagem.value(0).toInt() : 0;
    return *m_total;
}

void Consulta::proximo()
{
    if (!m_aberta || m_fim)
        return;
    m_fim = !avancar(m_atual->query);
}

int Consulta::indiceCampo(const QString &nome) const
{
    exigirRegistro();
    // Readers ask for the same names row after row: found once, looked up after.
    const auto conhecido = m_atual->indices.constFind(nome);
    if (conhecido != m_atual->indices.cend())
        return *conhecido;
    const QStringList &campos = m_atual->campos;
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(nome, Qt::CaseInsensitive) == 0) {
            m_atual->indices.insert(nome, int(i));
            return int(i);
        }
    throw ErroBanco(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

void Consulta::exigirRegistro() const
{
    if (!m_aberta || m_fim)
        throw ErroBanco(QStringLiteral("Não há registro corrente"));
}

// A value the driver could not read (a text not in the connection's character set) is a
// failure, not an empty value.
QVariant Consulta::valor(int i) const
{
    const QVariant lido = m_atual->query.value(i);
    if (m_atual->query.lastError().type() != QSqlError::NoError)
        throw m_conexao.erroDoServidor(m_atual->query.lastError());
    return lido;
}

QString Consulta::campoTexto(int i) const
{
    exigirRegistro();
    return textoNaoNulo(textoDoValor(valor(i), m_atual->formas.at(i)));
}

double Consulta::campoNumero(int i) const
{
    exigirRegistro();
    return numeroDoValor(valor(i));
}

Decimal Consulta::campoDecimal(int i) const
{
    exigirRegistro();
    return decimalDoValor(valor(i), m_atual->formas.at(i));
}

QDateTime Consulta::campoDataHora(int i) const
{
    exigirRegistro();
    return dataHoraDoValor(valor(i));
}

bool Consulta::campoNulo(int i) const
{
    exigirRegistro();
    return m_atual->query.isNull(i);
}

QString Consulta::campoTexto(const QString &nome) const { return campoTexto(indiceCampo(nome)); }

double Consulta::campoNumero(const QString &nome) const { return campoNumero(indiceCampo(nome)); }

Decimal Consulta::campoDecimal(const QString &nome) const { return campoDecimal(indiceCampo(nome)); }

QDateTime Consulta::campoDataHora(const QString &nome) const { return campoDataHora(indiceCampo(nome)); }

bool Consulta::campoNulo(const QString &nome) const { return campoNulo(indiceCampo(nome)); }

QSqlRecord Consulta::registro() const
{
    if (!m_aberta)
        throw ErroBanco(QStringLiteral("Operação impossível com a consulta fechada"));
    return m_atual->query.record();
}

QString Consulta::comoLido(const QString &nome, const QString &texto) const
{
    for (qsizetype i = 0; i < m_camposLidos.size(); ++i)
        if (m_camposLidos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return textoDoValor(QVariant(texto), m_formasLidas.at(i));
    throw ErroBanco(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

QStringList Consulta::campos() const
{
    if (!m_aberta)
        return {};
    return m_atual->campos;
}

void Consulta::executar()
{
    executarUmaVez(false, false);
}

bool Consulta::inserirSeNovo()
{
    return executarUmaVez(true, true);
}

std::optional<int> Consulta::inserirNovas()
{
    // Without the dialect's clause, which would also pass over a row that another unique index
    // refuses: a statement that runs wrote every row it selected.
    if (!noPonto([&] { return executarUmaVez(false, true); }))
        return std::nullopt;
    return m_afetadas;
}

bool Consulta::percorrerNovas(const std::function<void(const Consulta &)> &linha)
{
    // The rows written before a refusal met in a fetch stay written, but for the savepoint.
    return noPonto(
        [&] {
            m_recusada = false;
            m_recusaAceita = true;
            const auto aceita = qScopeGuard([this] { m_recusaAceita = false; });
            try {
                const bool gravou = abrirAceitando(true);
                for (; gravou && !m_fim; proximo())
                    linha(*this);
                fechar();
                return gravou && !m_recusada;
            } catch (...) {
                fechar();
                throw;
            }
        },
        true);
}

bool Consulta::noPonto(const std::function<bool()> &comando, bool sempre)
{
    // Where a refused statement spoils the transaction, a savepoint undoes that statement alone.
    const bool comPonto =
        m_conexao.emTransacao() && (sempre || dialetoDe(m_conexao.motor()).falhaEstragaTransacao);
    if (comPonto)
        m_conexao.executarDireto(QStringLiteral("SAVEPOINT INSERIR_NOVAS"));
    bool gravou = false;
    try {
        gravou = comando();
    } catch (...) {
        if (comPonto)
            desfazerAtePonto();
        throw;
    }
    if (comPonto && gravou)
        m_conexao.executarDireto(QStringLiteral("RELEASE SAVEPOINT INSERIR_NOVAS"));
    else if (comPonto)
        desfazerAtePonto();
    return gravou;
}

void Consulta::desfazerAtePonto()
{
    try {
        m_conexao.executarDireto(QStringLiteral("ROLLBACK TO SAVEPOINT INSERIR_NOVAS"));
        m_conexao.executarDireto(QStringLiteral("RELEASE SAVEPOINT INSERIR_NOVAS"));
    } catch (const ErroBanco &) {
        // A connection that no longer answers: the failure that brought us here says why.
    }
}

bool Consulta::executarUmaVez(bool semDuplicar, bool duplicadaAceita)
{
    fechar();
    // Whatever happens, no value carries over to the next execution.
    struct Esquecer {
        TextoComando &texto;
        ~Esquecer() { texto.esquecerValores(); }
    } esquecer{m_texto};
    m_atual = &m_preparadas.obter(m_texto, m_forma, semDuplicar);
    QSqlQuery &query = m_atual->query;
    // The count of rows written is a round trip of its own on Firebird.
    const auto chamada = m_conexao.vigiar();
    bool gravou = m_preparadas.executar(*m_atual, query, m_texto, duplicadaAceita);
    m_afetadas = gravou ? query.numRowsAffected() : 0;
    // Where the dialect's clause took the duplicate in, the insert touched no row.
    if (gravou && m_atual->clausulaSemDuplicar)
        gravou = query.numRowsAffected() > 0;
    query.finish();
    return gravou;
}

void Consulta::fechar()
{
    // Ending a result read in part reads or drops what the server still sends (QPSQL).
    const auto chamada = m_conexao.vigiar();
    if (m_atual)
        m_atual->query.finish();
    m_atual = nullptr;
    m_aberta = false;
    m_fim = true;
    m_vazio = true;
    m_total.reset();
}

void Consulta::descartarPreparadas()
{
    fechar();
    m_preparadas.descartar();
}
