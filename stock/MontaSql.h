// The filtered selections and the ledger probe.
//
// Each builder closes its result set, clears its text, adds "SELECT * FROM <table>" and one
// line for every non-empty value (a text of blanks is not empty), in the table's fixed order:
// the first condition starts with "WHERE ", every later one with "AND ". With the period flag
// on and both period texts filled (not the empty mask) it adds the period condition. Text
// values bind as text. A date condition takes the whole day of its date text, whatever time of
// day a row holds: "(COLUNA >= :PCOLUNA AND COLUNA < :PCOLUNA_FIM)", bound to the day's midnight
// and the next one (ErroConversaoData when the text is no date); so does the period, from the
// start day's midnight to the midnight after the end day, :PDATAINI and :PDATAFIM (Datas.h).
// Then it opens the result set and returns whether it holds a row.
#pragma once

#include "sql/Consulta.h"

#include <QString>
#include <bitset>

struct Periodo {
    QString dataIni; // the texts of the window's period fields, "dd/mm/yyyy"
    QString dataFim;
};

bool MontaSqlMvGeral(Consulta &MvGeral, const Periodo &periodo, const QString &empresa,
                     const QString &produto, const QString &grade, const QString &tipoAgente,
                     const QString &codigoAgente, const QString &documento,
                     const QString &dtMovimento, const QString &tipoMov,
                     const QString &condicaoExtra, bool usaPeriodo);

// The lines MontaSqlMvGeral builds, without period or extra condition, when exactly the values
// flagged are not empty: bit 0 empresa, then produto, grade, tipoAgente, codigoAgente,
// documento, dtMovimento, tipoMov (bit 7). Their parameters come in the same order, the date's
// two (its day's midnight and the next one) side by side.
QStringList linhasSondaMvGeral(std::bitset<8> presentes);

bool MontaSqlPedidoC(Consulta &PedidoC, const Periodo &periodo, const QString &empresa,
                     const QString &tipoPedido, const QString &codPedido,
                     const QString &codCliente, bool usaPeriodo);

bool MontaSqlPedidoI(Consulta &PedidoI, const QString &empresa, const QString &tipoPedido,
                     const QString &codPedido, const QString &codCliente,
                     const QString &produto, const QString &grade);

bool MontaSqlIniciEst(Consulta &IniciEst, const Periodo &periodo, const QString &empresa,
                      const QString &produto, const QString &grade, bool usaPeriodo);

bool MontaSqlNFEntrC(Consulta &NFEntrC, const Periodo &periodo, const QString &empresa,
                     const QString &fornecedor, const QString &numeroNF, bool usaPeriodo);

bool MontaSqlNFEntrI(Consulta &NFEntrI, const QString &empresa, const QString &fornecedor,
                     const QString &numeroNF, const QString &produto);

bool MontaSqlMvEntSai(Consulta &MvEntSai, const Periodo &periodo, const QString &empresa,
                      const QString &dtMovimento, const QString &tipoMov,
                      const QString &documento, const QString &produto, const QString &grade,
                      bool usaPeriodo);

bool MontaSqlInventa(Consulta &Inventa, const Periodo &periodo, const QString &empresa,
                     const QString &dataInv, const QString &produto, const QString &documento,
                     bool usaPeriodo);
