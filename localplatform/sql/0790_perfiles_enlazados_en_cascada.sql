-- Linking a phone sign-in renames the profile's id; every reference follows it, as the other keys to profiles
-- already do (a waste record or a delivery left behind would refuse the link).
alter table erp_mermas drop constraint if exists erp_mermas_id_usuario_fkey;
alter table erp_mermas add constraint erp_mermas_id_usuario_fkey
  foreign key (id_usuario) references profiles (id) on update cascade on delete set null;
alter table ventas drop constraint if exists ventas_id_repartidor_fkey;
alter table ventas add constraint ventas_id_repartidor_fkey
  foreign key (id_repartidor) references profiles (id) on update cascade on delete set null;
