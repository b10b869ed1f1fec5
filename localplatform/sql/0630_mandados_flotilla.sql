-- Errands carry a folio drawn on the device ("MAND-" and six digits): two errands of one business never share
-- one, so the form can tell a taken folio (draw another) from its own row already stored (same id_venta).
create unique index if not exists ventas_folio_mandado_unico
  on ventas (id_negocio, folio)
  where origen_venta = 'mandado';

-- A fleet's administrator reads the profiles (name, phone) of the fleet's drivers, whatever business they are in.
drop policy if exists perfil_de_mi_flotilla on profiles;
create policy perfil_de_mi_flotilla on profiles for select to authenticated
  using (id in (select r.id
                  from repartidores r
                  join flotillas f on f.id = r.id_flotilla
                 where f.id_administrador = (select korvel_private.uid())));
