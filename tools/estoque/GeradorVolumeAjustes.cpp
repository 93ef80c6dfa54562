// The sources whose ledger rows name no agent (initial stock, entry and exit movements,
// inventories) and the filler rows of the ledger.
#include "Codigo.h"
#include "GeradorVolume.h"

#include <QDate>
#include <cmath>

using ValoresMvGeral::agenteNenhum;
using ValoresMvGeral::gradeUnica;

// One row a company and product; when the products run out a further grade starts a day
// later, which keeps the ledger keys of the rows apart.
void GeradorVolume::inicioEstoque(qint64 linhas)
{
    Insercao inicio(m_conexao, "INCIEST", {"CODEMPRESA", "CODPROD", "CODGRADE", "DATAINICIO",
                                           "QUANTIDADE", "PRECOMEDIO"});
    for (qint64 r = 0; r < linhas; ++r) {
        const qint64 rodada = r / (2 * m_produtos);
        const QDate data = QDate(2024, 1, 1).addDays(rodada % 366);
        const QString emp = empresa(r), prod = produto(r / 2);
        const double qtde = quantidade(), preco = 1 + (m_acaso() % 10000) / 100.0;
        inicio.inserir({emp, prod, codigo(rodada, 4), data, qtde, preco});
        registrar({emp, "A", agenteNenhum, data.toString("ddMMyyyy"), prod, data, "04", qtde,
                   preco});
    }
}

// Two entries ("E") for every exit ("S").
void GeradorVolume::movimentosEntradaSaida(qint64 linhas)
{
    Insercao movimento(m_conexao, "MVENTSAI", {"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV",
                                               "DOCUMENTO", "CODPROD", "CODGRADE", "QUANTIDADE"});
    for (qint64 m = 0; m < linhas; ++m) {
        const QString emp = empresa(m), documento = "MV" + codigo(m + 1, 8), prod = produto(m);
        const bool entrada = m % 3 != 2;
        const QDate data = diaDoPeriodo();
        const double qtde = quantidade();
        movimento.inserir({emp, data, entrada ? "E" : "S", documento, prod, gradeUnica, qtde});
        registrar({emp, "A", agenteNenhum, documento, prod, data, entrada ? "05" : "54", qtde,
                   {}});
    }
}

void GeradorVolume::inventarios(qint64 linhas)
{
    Insercao inventario(m_conexao, "INVENTA", {"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO",
                                               "QUANTIDADE", "QUANTKARDEX"});
    for (qint64 i = 0; i < linhas; ++i) {
        const QString emp = empresa(i), documento = "IV" + codigo(i + 1, 8), prod = produto(i);
        const QDate data = diaDoPeriodo();
        const double contada = quantidade();
        const double kardex = quantidade();
        inventario.inserir({emp, data, prod, documento, contada, kardex});
        registrar({emp, "A", agenteNenhum, documento, prod, data, contada > kardex ? "02" : "52",
                   std::abs(contada - kardex), {}});
    }
}

// Ledger rows of other documents, 2021 to 2024, until the ledger holds linhasMvGeral rows.
void GeradorVolume::enchimento()
{
    const QStringList tipos{"51", "55", "56", "01", "04", "05", "54", "02", "52"};
    for (qint64 f = 0; m_gravadas < m_volume.linhasMvGeral; ++f, ++m_gravadas) {
        const bool cliente = f % 3 == 0;
        m_mvGeral.gravar({empresa(f), cliente ? "C" : "A",
                          cliente ? codigo(f % 5000 + 1) : agenteNenhum, "H" + codigo(f + 1, 9),
                          produto(f), QDate(2021, 1, 1).addDays(m_acaso() % 1461),
                          tipos.at(f % tipos.size()), quantidade(), {}});
    }
}
