/*
 * Turns the counters of a run into Portuguese report text and tables. One source's counts go
 * through linha() for a full sentence or figuras() for the labelled figures, and the run-level
 * texts reuse figuras(), either on the summed counts or on each finished source. The labels come
 * from colunasDoResumo(), so table headings and figures change wording together between a run and
 * a check.
 */
#include "Resumo.h"

#include <QLocale>

namespace {

// Fixed rather than taken from the system, so the counts read the same whatever the machine's
// regional settings.
const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);

// A count as people in Brazil read it: 46.834.
QString contagem(int n)
{
    return brasil.toString(n);
}

} // namespace

QString nomeDaFonte(Fonte fonte)
{
    // With no default branch the compiler can warn when a new source lacks a name; the empty text
    // below is reached only by a value outside the enum.
    switch (fonte) {
    case Fonte::Pedido: return QStringLiteral("Pedidos");
    case Fonte::IniciEst: return QStringLiteral("Início de Estoque");
    case Fonte::NFEntr: return QStringLiteral("Notas Fiscais de Entrada");
    case Fonte::MvEntSai: return QStringLiteral("Movimentos de Entrada e Saída");
    case Fonte::Inventario: return QStringLiteral("Inventários");
    }
    return {};
}

QString ResumoFonte::linha() const
{
    const bool comCabecalhos = fonte == Fonte::Pedido || fonte == Fonte::NFEntr;
    QString texto = QStringLiteral("%1: %2 %3, %4 inserida(s) no MvGeral, %5 já presente(s)")
                        .arg(nomeDaFonte(fonte), contagem(selecionados),
                             comCabecalhos ? QStringLiteral("cabeçalho(s) lido(s)")
                                           : QStringLiteral("linha(s) lida(s)"),
                             contagem(inseridos), contagem(jaPresentes));
    // Each appended piece fills its own placeholders before it is joined, so its numbering starts
    // again at %1.
    if (fonte == Fonte::Pedido)
        texto += QStringLiteral(", %1 quantidade(s) acumulada(s), %2 removida(s) pela opção")
                     .arg(contagem(acumulados), contagem(removidos));
    if (comCabecalhos)
        texto += QStringLiteral(", %1 cabeçalho(s) ignorado(s) (operação sem atualização de "
                                "estoque: %2; operação inexistente em CDOPERC: %3)")
                     .arg(contagem(ignorados()), contagem(semAtualizacaoEstoque),
                          contagem(operacaoDesconhecida));
    return texto + QLatin1Char('.');
}

ResumoFonte ResumoExecucao::totais() const
{
    ResumoFonte soma;
    for (const ResumoFonte &f : fontes) {
        soma.selecionados += f.selecionados;
        soma.inseridos += f.inseridos;
        soma.jaPresentes += f.jaPresentes;
        soma.acumulados += f.acumulados;
        soma.removidos += f.removidos;
        soma.semAtualizacaoEstoque += f.semAtualizacaoEstoque;
        soma.operacaoDesconhecida += f.operacaoDesconhecida;
    }
    return soma;
}

// Labels start at c[2] because c[0] and c[1] head the source name and the rows read. The first arg
// call takes nine values and leaves %10, the lowest marker left, for the second.
QString ResumoFonte::figuras(bool verificacao) const
{
    const QStringList &c = colunasDoResumo(verificacao);
    return QStringLiteral("%1: %2 · %3: %4 · %5: %6 · %7: %8 · %9: %10")
        .arg(c[2], contagem(inseridos), c[3], contagem(jaPresentes), c[4], contagem(acumulados),
             c[5], contagem(removidos), c[6])
        .arg(contagem(ignorados()));
}

QString ResumoExecucao::linhaDeTotais() const
{
    // Dividing by 1000.0 keeps the fraction: 2400 ms gives 2,4.
    return QStringLiteral("%1 · Tempo: %2 s")
        .arg(totais().figuras(verificacao), brasil.toString(milissegundos / 1000.0, 'f', 1));
}

QString ResumoExecucao::oQueFicou() const
{
    if (verificacao)
        return QStringLiteral("A verificação não grava nada: o MvGeral ficou como estava.");
    QStringList linhas;
    if (fontes.empty())
        linhas << QStringLiteral("Nenhuma fonte foi concluída: nada ficou gravado no MvGeral.");
    else
        linhas << QStringLiteral("Ficaram gravadas no MvGeral as fontes concluídas:");
    // A check has already returned above, so these counts were really written and take the run's
    // labels.
    for (const ResumoFonte &f : fontes)
        linhas << QStringLiteral("- %1: %2").arg(nomeDaFonte(f.fonte), f.figuras(false));
    if (interrompida)
        linhas << QStringLiteral("Desfeita: %1 (nada do que esta fonte gravou ficou no MvGeral; "
                                 "execute-a de novo).")
                      .arg(nomeDaFonte(*interrompida));
    return linhas.join(QLatin1Char('\n'));
}

// Both lists must keep the same length and order, since figuras() picks labels by index and
// tabela() lines its cells up under them.
const QStringList &colunasDoResumo(bool verificacao)
{
    static const QStringList daExecucao{
        QStringLiteral("Fonte"),      QStringLiteral("Lidas"),     QStringLiteral("Inseridas"),
        QStringLiteral("Já presentes"), QStringLiteral("Acumuladas"), QStringLiteral("Removidas"),
        QStringLiteral("Ignoradas")};
    static const QStringList daVerificacao{
        QStringLiteral("Fonte"),      QStringLiteral("Lidas"),     QStringLiteral("A inserir"),
        QStringLiteral("Já presentes"), QStringLiteral("A acumular"), QStringLiteral("A remover"),
        QStringLiteral("Ignoradas")};
    return verificacao ? daVerificacao : daExecucao;
}

// The seven cells follow the order of colunasDoResumo(); a run with no finished source gives the
// heading row alone.
QList<QStringList> ResumoExecucao::tabela(bool paraPessoas) const
{
    const auto numero = [paraPessoas](int n) { return paraPessoas ? contagem(n) : QString::number(n); };
    QList<QStringList> linhas{colunasDoResumo(verificacao)};
    for (const ResumoFonte &f : fontes)
        linhas << QStringList{nomeDaFonte(f.fonte), numero(f.selecionados), numero(f.inseridos),
                              numero(f.jaPresentes), numero(f.acumulados), numero(f.removidos),
                              numero(f.ignorados())};
    return linhas;
}
