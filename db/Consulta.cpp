#include "Consulta.h"

#include "Dialeto.h"
#include "Erros.h"
#include "Parametros.h"
#include "ValoresDriver.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
// Probes vary in which conditions they carry; a handful of texts covers them all.
constexpr std::size_t maxPreparadas = 16;


// Whether the driver would send the two values alike. QVariant's own equality is not enough:
// it takes a null text for an empty one, and two date-times of one instant in different zones
// for the same clock value.
bool mesmoEnvio(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId() || nuloParaODriver(a) != nuloParaODriver(b))
        return false;
    if (a.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x.timeSpec() == y.timeSpec() && x.offsetFromUtc() == y.offsetFromUtc()
            && x.date() == y.date() && x.time() == y.time();
    }
    return a == b;
}

// A null read as text is empty text, never a null one that a bind would send as NULL.
QString textoNaoNulo(QString texto)
{
    if (texto.isNull())
        return QStringLiteral("");
    return texto;
}
} // namespace

struct Consulta::Preparada {
    QString texto;
    QString sql;       // what runs: the text with positional parameters and the fixed fields
    QString sqlSemOrdem; // the same without its ORDER BY, to count the rows
    QList<int> valores; // per placeholder, the index of its value in m_valores
    QList<QVariant> vinculados; // per placeholder, the value last handed to the driver, as sent
    QSqlQuery query;
    bool semDuplicar = false; // prepared for inserirSeNovo()
    bool clausulaSemDuplicar = false; // the dialect's clause takes a duplicate in
    quint64 abertura = 0; // the connection's opening it was prepared under
    bool conhecida = false; // whether the fields below were read
    QStringList campos;     // upper-case field names of the result
    QList<FormaCampo> formas; // per field: how its values read back as stored
};

namespace {
// "SELECT *" at the start of a text becomes a select of exactly the given fields; the order,
// when given, follows the text.
QString comCampos(const QString &texto, const std::optional<QStringList> &campos,
                  const QStringList &ordem)
{
    static const QString selectTudo = QStringLiteral("SELECT *");
    const QString sql =
        ordem.isEmpty() ? texto : texto + QStringLiteral("\nORDER BY ") + ordem.join(QStringLiteral(", "));
    if (!campos || !sql.startsWith(selectTudo, Qt::CaseInsensitive))
        return sql;
    const QString lista = campos->isEmpty() ? QStringLiteral("1") : campos->join(QStringLiteral(", "));
    return QStringLiteral("SELECT ") + lista + sql.mid(selectTudo.size());
}
} // namespace

Consulta::Consulta(Conexao &conexao, QStringList texto) : m_conexao(conexao)
{
    for (const QString &linha : texto)
        adicionarLinha(linha);
}

Consulta::~Consulta() = default;

void Consulta::limparTexto()
{
    fechar();
    m_daLinha = nullptr;
    m_linhas.clear();
    m_textoCompleto.clear();
    m_nomesUnicos.clear();
    m_valores.clear();
}

void Consulta::adicionarLinha(const QString &linha)
{
    if (!m_linhas.isEmpty())
        m_textoCompleto += QLatin1Char('\n');
    m_textoCompleto += linha;
    m_daLinha = nullptr;
    m_linhas << linha;
    for (const QString &nome : nomesDeParametros(linha))
        if (indiceParametro(nome) < 0) {
            m_nomesUnicos << nome;
            m_valores.emplace_back();
        }
}

void Consulta::definirTexto(const QStringList &linhas)
{
    if (linhas == m_linhas) {
        fechar();
        std::fill(m_valores.begin(), m_valores.end(), QVariant());
        return;
    }
    limparTexto();
    for (const QString &linha : linhas)
        adicionarLinha(linha);
}

QStringList Consulta::parametros() const { return m_nomesUnicos; }

void Consulta::definirCamposFixos(QStringList campos) { m_camposFixos = std::move(campos); }

void Consulta::definirOrdem(QStringList colunas) { m_ordem = std::move(colunas); }

int Consulta::indiceParametro(const QString &nome) const
{
    // Names are mostly bound as written: look for that first.
    const qsizetype exato = m_nomesUnicos.indexOf(nome);
    if (exato >= 0)
        return int(exato);
    for (qsizetype i = 0; i < m_nomesUnicos.size(); ++i)
        if (m_nomesUnicos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void Consulta::definirValor(const QString &nome, QVariant valor)
{
    const int i = indiceParametro(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
    m_valores[std::size_t(i)] = std::move(valor);
}

void Consulta::definirValor(qsizetype posicao, QVariant valor)
{
    if (posicao < 0 || std::size_t(posicao) >= m_valores.size())
        throw ErroBanco(QStringLiteral("Parâmetro %1 não encontrado").arg(posicao + 1));
    m_valores[std::size_t(posicao)] = std::move(valor);
}

void Consulta::bind(const QString &nome, const QString &valor) { definirValor(nome, valor); }
void Consulta::bind(const QString &nome, double valor) { definirValor(nome, valor); }
void Consulta::bind(const QString &nome, const QDateTime &valor) { definirValor(nome, valor); }

void Consulta::bindPrimeiro(const QString &valor)
{
    if (m_nomesUnicos.isEmpty())
        throw ErroBanco(QStringLiteral("O comando não tem parâmetros"));
    definirValor(m_nomesUnicos.first(), valor);
}

void Consulta::bindPosicao(qsizetype posicao, const QString &valor) { definirValor(posicao, valor); }
void Consulta::bindPosicao(qsizetype posicao, const QDateTime &valor) { definirValor(posicao, valor); }

QVariant Consulta::valorDe(const QString &nome) const
{
    const int i = indiceParametro(nome);
    return i < 0 ? QVariant() : m_valores[std::size_t(i)];
}

Consulta::Preparada &Consulta::preparada(bool semDuplicar)
{
    // The text run as it was last time: no need to look for it.
    if (m_daLinha && m_daLinha->semDuplicar == semDuplicar
        && m_daLinha->abertura == m_conexao.abertura())
        return *m_daLinha;
    const QString &texto = m_textoCompleto;
    const auto mesma = [&](const auto &p) { return p->texto == texto && p->semDuplicar == semDuplicar; };
    for (auto &p : m_preparadas)
        if (mesma(p) && p->abertura == m_conexao.abertura())
            return *(m_daLinha = p.get());
    // Not prepared yet, or prepared before the connection was opened again: prepare (again).
    m_daLinha = nullptr;
    std::erase_if(m_preparadas, mesma);
    if (m_preparadas.size() >= maxPreparadas)
        m_preparadas.erase(m_preparadas.begin());
    auto nova = std::make_unique<Preparada>();
    const SqlPosicional posicional = paraPosicional(texto);
    nova->texto = texto;
    nova->semDuplicar = semDuplicar;
    nova->sql = comCampos(posicional.sql, m_camposFixos, m_ordem);
    nova->sqlSemOrdem = comCampos(posicional.sql, m_camposFixos, {});
    if (semDuplicar) {
        const QString &clausula = dialetoDe(m_conexao.motor()).semDuplicar;
        nova->clausulaSemDuplicar = !clausula.isEmpty();
        nova->sql += clausula;
    }
    for (const QString &nome : posicional.nomes)
        nova->valores << indiceParametro(nome);
    nova->abertura = m_conexao.abertura();
    nova->query = QSqlQuery(m_conexao.banco());
    nova->query.setForwardOnly(leituraIntercalavel(m_conexao.motor()));
    const auto chamada = m_conexao.vigiar();
    if (!nova->query.prepare(nova->sql))
        throw m_conexao.erroDoServidor(textoDoErro(nova->query.lastError()));
    m_preparadas.push_back(std::move(nova));
    return *(m_daLinha = m_preparadas.back().get());
}

void Consulta::vincularValores(QSqlQuery &query)
{
    // The driver keeps bound values from one execution to the next: after the first one, hand
    // over only those that changed (a probe repeats most of its values from row to row).
    const QList<int> &valores = m_atual->valores;
    QList<QVariant> &vinculados = m_atual->vinculados;
    const bool mesmaQuery = &query == &m_atual->query;
    const bool primeira = vinculados.size() != valores.size();
    if (mesmaQuery && primeira)
        vinculados.resize(valores.size());
    for (qsizetype i = 0; i < valores.size(); ++i) {
        QVariant envio = valorParaDriver(m_valores[std::size_t(valores.at(i))], m_conexao.motor());
        if (mesmaQuery && !primeira && mesmoEnvio(vinculados.at(i), envio))
            continue;
        query.bindValue(int(i), envio);
        if (mesmaQuery)
            vinculados[i] = std::move(envio);
    }
}

bool Consulta::executarPreparada(QSqlQuery &query, bool duplicadaAceita)
{
    vincularValores(query);
    const auto chamada = m_conexao.vigiar();
    if (query.exec())
        return true;
    const ErroBanco erro = m_conexao.erroDoServidor(textoDoErro(query.lastError()));
    switch (tipoDaFalha(m_conexao.motor(), query.lastError())) {
    case FalhaComando::ChaveDuplicada:
        if (duplicadaAceita)
            return false;
        break;
    case FalhaComando::Bloqueio:
        throw ErroBloqueio(erro.mensagem());
    case FalhaComando::Outra:
        break;
    }
    throw erro;
}

void Consulta::abrir()
{
    fechar();
    m_atual = &preparada();
    QSqlQuery &query = m_atual->query;
    executarPreparada(query);
    if (!m_atual->conhecida)
        conhecerCampos(*m_atual);
    m_aberta = true;
    m_fim = !avancar(query);
    m_vazio = m_fim;
}

bool Consulta::avancar(QSqlQuery &query)
{
    const auto chamada = m_conexao.vigiar();
    if (query.next())
        return true;
    // A row that could not be fetched is a failure, not the end of the result.
    if (query.lastError().type() != QSqlError::NoError)
        throw m_conexao.erroDoServidor(textoDoErro(query.lastError()));
    return false;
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
    QSqlQuery contagem(m_conexao.banco());
    contagem.setForwardOnly(true);
    if (!contagem.prepare(QStringLiteral("SELECT COUNT(*) FROM (\n%1\n) CONTAGEM")
                              .arg(m_atual->sqlSemOrdem)))
        throw m_conexao.erroDoServidor(textoDoErro(contagem.lastError()));
    executarPreparada(contagem);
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
    if (!m_aberta || m_fim)
        throw ErroBanco(QStringLiteral("Não há registro corrente"));
    const QStringList &campos = m_atual->campos;
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    throw ErroBanco(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

QString Consulta::campoTexto(const QString &nome) const
{
    const int i = indiceCampo(nome);
    return textoNaoNulo(textoDoValor(m_atual->query.value(i), m_atual->formas.at(i)));
}

double Consulta::campoNumero(const QString &nome) const
{
    return numeroDoValor(m_atual->query.value(indiceCampo(nome)));
}

QDateTime Consulta::campoDataHora(const QString &nome) const
{
    return dataHoraDoValor(m_atual->query.value(indiceCampo(nome)));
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
    // refuses: a statement that runs wrote every row it selected. Where a refused statement
    // spoils the transaction, a savepoint undoes that statement alone.
    const bool comPonto = m_conexao.emTransacao() && dialetoDe(m_conexao.motor()).falhaEstragaTransacao;
    if (comPonto)
        m_conexao.executarDireto(QStringLiteral("SAVEPOINT INSERIR_NOVAS"));
    bool gravou = false;
    try {
        gravou = executarUmaVez(false, true);
    } catch (...) {
        if (comPonto)
            desfazerAtePonto();
        throw;
    }
    if (comPonto && gravou)
        m_conexao.executarDireto(QStringLiteral("RELEASE SAVEPOINT INSERIR_NOVAS"));
    else if (comPonto)
        desfazerAtePonto();
    if (!gravou)
        return std::nullopt;
    return m_afetadas;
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
        std::vector<QVariant> &valores;
        ~Esquecer() { std::fill(valores.begin(), valores.end(), QVariant()); }
    } esquecer{m_valores};
    m_atual = &preparada(semDuplicar);
    QSqlQuery &query = m_atual->query;
    bool gravou = executarPreparada(query, duplicadaAceita);
    m_afetadas = gravou ? query.numRowsAffected() : 0;
    // Where the dialect's clause took the duplicate in, the insert touched no row.
    if (gravou && m_atual->clausulaSemDuplicar)
        gravou = query.numRowsAffected() > 0;
    query.finish();
    return gravou;
}

void Consulta::fechar()
{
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
    m_daLinha = nullptr;
    m_preparadas.clear();
}
