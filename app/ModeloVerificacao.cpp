/*
 * Holds the changes a check found as packed bytes and decodes a field only when it is asked for.
 * Each row is two bytes, action and source, then its remaining texts, each preceded by its length;
 * rows lie in large blocks and m_inicios records where each starts. acrescentar() writes this
 * layout and campo() reads it back, so the two must change together. The filter model tests rows
 * by their first two bytes and sorts by the raw values that data() gives under Qt::UserRole.
 */
#include "ModeloVerificacao.h"

#include "rebuild/TabelaPrevisao.h"

#include <algorithm>

namespace {

// The texts a row keeps start at this column; the action and the source are kept as bytes.
constexpr int primeiraGuardada = 2;
// The rows are appended to blocks of this many bytes (or of one row, when longer).
constexpr qsizetype tamanhoDoBloco = 64 * 1024;

// The length goes first, seven bits a byte from the lowest, with the high bit set while more
// follow. A length of 300 is 2 * 128 + 44, written as 0xAC 0x02; one below 128 takes a single
// byte, and an empty text is just a zero byte.
void guardarTexto(QByteArray &linha, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    auto tamanho = quint32(bytes.size());
    for (; tamanho >= 128; tamanho >>= 7)
        linha += char(0x80 | (tamanho & 0x7f));
    linha += char(tamanho);
    linha += bytes;
}

} // namespace

ModeloVerificacao::ModeloVerificacao(QObject *pai) : QAbstractTableModel(pai) {}

void ModeloVerificacao::acrescentar(const AcaoPrevista &acao)
{
    QByteArray linha;
    linha += char(acao.tipo);
    linha += char(acao.fonte);
    const QStringList textos = camposDaAcao(acao, true);
    for (qsizetype coluna = primeiraGuardada; coluna < textos.size(); ++coluna)
        guardarTexto(linha, textos[coluna]);
    // A row is never split, and a block never grows past its reserved capacity, which would copy
    // it whole. With a capacity of 65536, a block holding 65500 bytes does not take a row of 60,
    // which opens the next block.
    if (m_blocos.empty() || m_blocos.back().size() + linha.size() > m_blocos.back().capacity()) {
        m_blocos.emplace_back();
        m_blocos.back().reserve(std::max(tamanhoDoBloco, linha.size()));
    }
    const int nova = rowCount();
    // rowCount() is the size of m_inicios, so views must be told before that list grows.
    beginInsertRows({}, nova, nova);
    // Block number in the high 32 bits, offset within the block in the low 32. The offset is the
    // block's size before the row is appended, so this must precede the append.
    m_inicios.push_back(quint64(m_blocos.size() - 1) << 32 | quint64(m_blocos.back().size()));
    m_blocos.back() += linha;
    endInsertRows();
}

// The row is not checked here: it must be from 0 to rowCount() - 1.
const char *ModeloVerificacao::bytes(int linha) const
{
    const quint64 inicio = m_inicios[std::size_t(linha)];
    return m_blocos[std::size_t(inicio >> 32)].constData() + (inicio & 0xffffffffu);
}

AcaoPrevista::Tipo ModeloVerificacao::tipo(int linha) const
{
    return AcaoPrevista::Tipo(bytes(linha)[0]);
}

Fonte ModeloVerificacao::fonte(int linha) const
{
    return Fonte(bytes(linha)[1]);
}

// The stored texts have no index, so the loop walks from column 2, skipping one text at a time:
// column 4 is reached after passing over two. The loop ends only on a match, so coluna must be
// below columnCount().
QString ModeloVerificacao::campo(int linha, int coluna) const
{
    if (coluna == 0)
        return nomeDaAcao(tipo(linha));
    if (coluna == 1)
        return nomeDaFonte(fonte(linha));
    const char *posicao = bytes(linha) + 2;
    for (int atual = primeiraGuardada;; ++atual) {
        qsizetype tamanho = 0;
        for (int deslocamento = 0;; deslocamento += 7) {
            const auto byte = uchar(*posicao++);
            // Rebuilds the length that guardarTexto() wrote: 0xAC gives 44, then 0x02 shifted by 7
            // adds 256, making 300.
            tamanho |= qsizetype(byte & 0x7f) << deslocamento;
            if (byte < 128)
                break;
        }
        if (atual == coluna)
            return QString::fromUtf8(posicao, tamanho);
        posicao += tamanho;
    }
}

QStringList ModeloVerificacao::campos(int linha) const
{
    QStringList textos;
    for (int coluna = 0; coluna < columnCount(); ++coluna)
        textos << campo(linha, coluna);
    return textos;
}

QStringList ModeloVerificacao::camposParaPessoas(int linha) const
{
    QStringList textos = campos(linha);
    for (qsizetype coluna = 0; coluna < textos.size(); ++coluna)
        textos[coluna] = campoParaPessoas(coluna, textos[coluna]);
    return textos;
}

int ModeloVerificacao::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return pai.isValid() ? 0 : int(m_inicios.size());
}

int ModeloVerificacao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(colunasDaAcao().size());
}

QVariant ModeloVerificacao::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const int coluna = indice.column();
    switch (papel) {
    case Qt::DisplayRole:
        return campoParaPessoas(coluna, campo(indice.row(), coluna));
    case Qt::UserRole: {
        // Dates as aaaa-mm-dd sort by day.
        const QString texto = campo(indice.row(), coluna);
        // Compared as numbers, 9 comes before 10, which as text it would not. An empty field gives
        // an invalid value rather than a 0 it does not hold.
        if (colunaNumericaDaAcao(coluna))
            return texto.isEmpty() ? QVariant() : QVariant(texto.toDouble());
        return texto;
    }
    case Qt::TextAlignmentRole:
        return colunaNumericaDaAcao(coluna) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                            : QVariant();
    default: return {};
    }
}

QVariant ModeloVerificacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Titles in words, where recmov's CSV has the column names, short enough for quantity and
    // prices to stay in sight; the whole name as the title's tip.
    static const QList<std::pair<QString, QString>> titulos{
        {QStringLiteral("Ação"), QStringLiteral("O que a recuperação faria")},
        {QStringLiteral("Fonte"), QStringLiteral("A tabela que gera a movimentação")},
        {QStringLiteral("Emp."), QStringLiteral("Empresa")},
        {QStringLiteral("Tipo"), QStringLiteral("Tipo de agente")},
        {QStringLiteral("Agente"), QStringLiteral("Código do agente")},
        {QStringLiteral("Documento"), QStringLiteral("Documento")},
        {QStringLiteral("Produto"), QStringLiteral("Código do produto")},
        {QStringLiteral("Grade"), QStringLiteral("Grade")},
        {QStringLiteral("Data"), QStringLiteral("Data do movimento")},
        {QStringLiteral("Mov."), QStringLiteral("Tipo de movimentação")},
        {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
        {QStringLiteral("Preço custo"), QStringLiteral("Preço de custo")},
        {QStringLiteral("Preço médio"), QStringLiteral("Preço médio")},
        {QStringLiteral("Linha de origem"), QStringLiteral("A linha da tabela de origem")}};
    // The titles are matched to the columns by position, so they must keep the order of
    // colunasDaAcao().
    if (orientacao == Qt::Horizontal && secao >= 0 && secao < titulos.size()
        && (papel == Qt::DisplayRole || papel == Qt::ToolTipRole))
        return papel == Qt::DisplayRole ? titulos[secao].first : titulos[secao].second;
    // The filter model asks for the header of the underlying row, so a row keeps its number when
    // the table is sorted or filtered.
    if (orientacao == Qt::Vertical && papel == Qt::DisplayRole)
        return secao + 1;
    return {};
}

FiltroVerificacao::FiltroVerificacao(ModeloVerificacao &modelo, QObject *pai)
    : QSortFilterProxyModel(pai), m_modelo(modelo)
{
    setSourceModel(&modelo);
    // Sorting uses the raw values, not the texts worded for people that the cells display.
    setSortRole(Qt::UserRole);
}

void FiltroVerificacao::filtrarFonte(std::optional<Fonte> fonte)
{
    m_fonte = fonte;
    // Makes the filter model test its rows again; without it the view would keep the rows of the
    // previous choice.
    invalidateRowsFilter();
}

void FiltroVerificacao::filtrarAcao(std::optional<AcaoPrevista::Tipo> tipo)
{
    m_tipo = tipo;
    invalidateRowsFilter();
}

// An unset filter lets every row through, and a row must pass both. linha is a row of the
// underlying model, and only its first two bytes are read, so no text is decoded while filtering.
bool FiltroVerificacao::filterAcceptsRow(int linha, const QModelIndex &) const
{
    return (!m_fonte || m_modelo.fonte(linha) == *m_fonte)
        && (!m_tipo || m_modelo.tipo(linha) == *m_tipo);
}
