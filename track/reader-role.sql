-- What orvel-track may read of the central database, run there once the role exists
-- (create role orvel_track login;). The columns the page shows and nothing else; no writes.
grant usage on schema public to orvel_track;
grant select (cnoteNumber, cnoteDate, startway, endway, journey, receiptstate, signhd, toName, toPhone, toAddr, qianshou, qianID, tihuofukuan, toyunfee, tohuokuan) on cnote to orvel_track;
grant select (cnoteNumber, piece, weight) on cnoteMx to orvel_track;
grant select (cnoteNumber, chain, action, newstate, eventtime, actdate, undone) on cnote_journal to orvel_track;
alter role orvel_track set default_transaction_read_only = on;
